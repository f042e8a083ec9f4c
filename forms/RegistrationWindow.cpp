/*
 * A registration window over one data-module chain: a record page of boxes bound to the chain's
 * current row, with a button column and a navigator, and an optional search page with a grid and a
 * text filter. The window moves between browsing (navegar) and entry (editar), which enable either
 * the browsing buttons or the data controls with Salvar and Cancelar. Novo stores a placeholder
 * row at once with a generated code and edits it; Salvar keeps it, Cancelar deletes it by that
 * code. Hidden shortcuts are gated on btnNovo's state, and the search filter, an opener's filter
 * and the current code are switched so the current row stays visible.
 */
#include "forms/RegistrationWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/Rights.h"
#include "core/UDM.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/ScrollingPanel.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
// Tab indices: buildWindow adds the record page first and the search page second.
constexpr int kSearchPage = 1;
constexpr int kRecordPage = 0;

}  // namespace

// The chain's dataset and data source come from the data module; an unknown chain raises before
// any widget is built.
RegistrationWindow::RegistrationWindow(QWidget* owner, RegistrationConfig config)
    : Form(owner), config_(std::move(config)) {
    dataset_ = DM->dataset(config_.chain);
    dataSource_ = DM->dataSource(config_.chain);
    if (!dataset_ || !dataSource_)
        throw std::logic_error("registration window over an unknown chain: " +
                               config_.chain.toStdString());
    // Handlers and shortcuts come after the build because they refer to the buttons, TabSheet2 and
    // DBGrid1, which buildWindow may or may not create.
    buildWindow();
    connectHandlers();
    installShortcuts();
    // Browsing until the show handler sets the state from the rows: an opener
    // choosing the search page before showing saves nothing.
    setBrowsingButtons(true);
}

RegistrationWindow::~RegistrationWindow() = default;

ClientDataset& RegistrationWindow::dataset() const {
    return *dataset_;
}

DataSource* RegistrationWindow::dataSource() const {
    return dataSource_;
}

// Extra buttons are found by object name; null when none has that name.
QPushButton* RegistrationWindow::extraButton(const char* name) const {
    for (QPushButton* button : extraButtons_)
        if (button->objectName() == QLatin1String(name))
            return button;
    return nullptr;
}

// 0 stands for no row: an inactive or empty dataset.
qint64 RegistrationWindow::currentCode() const {
    if (!dataset_->Active() || dataset_->IsEmpty())
        return 0;
    return dataset_->FieldByName(kCodigo).AsInteger();
}

// ---- layout

void RegistrationWindow::buildWindow() {
    setWindowTitle(config_.caption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildRecordPage();
    PageControl1->addTab(TabSheet1, config_.recordPageCaption);
    // Without searchPage TabSheet2 stays null, and every later use of the search page checks for
    // that.
    if (config_.searchPage) {
        TabSheet2 = buildSearchPage();
        PageControl1->addTab(TabSheet2, config_.searchPageCaption);
    }
    layout->addWidget(PageControl1);
    focusSink();
}

QWidget* RegistrationWindow::buildRecordPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* columns = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    leftColumn_ = left;
    fieldsArea_ = new QWidget(page);
    fieldsArea_->setObjectName(QStringLiteral("Fields"));
    fields_ = new QGridLayout(fieldsArea_);
    fields_->setContentsMargins(0, 0, 0, 0);
    // Column 1 holds the boxes: it takes the spare width and is at least 320 pixels wide.
    fields_->setColumnStretch(1, 1);
    fields_->setColumnMinimumWidth(1, 320);
    // On a screen too short for the window at the desktop's font the fields scroll.
    letScrollWhereShort(*fieldsArea_);
    left->addWidget(fieldsArea_);
    // The stretch under the fields keeps the navigator at the bottom; letFieldsTakeTheHeight later
    // gives that height to the fields instead.
    left->addStretch(1);
    DBNavigator1 = new DBNavigator(page);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dataSource_);
    left->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    columns->addLayout(left, 1);

    auto* panel = new Panel(page);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Buttons are added top to bottom in this order, the extra buttons just before Sair.
    ButtonColumn buttons(panel, new QVBoxLayout(panel));
    btnNovo = buttons.add("btnNovo", QStringLiteral("Novo"));
    btnAlterar = buttons.add("btnAlterar", QStringLiteral("Alterar"));
    btnSalvar = buttons.add("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = buttons.add("btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = buttons.add("btnExcluir", QStringLiteral("Excluir"));
    btnConsultar = buttons.add("btnConsultar", QStringLiteral("Consultar"));
    if (config_.printButton)
        btnImprimir = buttons.add("btnImprimir", QStringLiteral("Imprimir"));
    for (const ExtraButton& extra : config_.extraButtons)
        extraButtons_.push_back(buttons.add(extra.name, extra.caption));
    btnSair = buttons.add("btnSair", QStringLiteral("Sair"));
    buttons.end();
    // Without deleteButton Excluir stays hidden and disabled; setBrowsingButtons keeps it disabled
    // as well.
    if (!config_.deleteButton) {
        btnExcluir->setEnabled(false);
        btnExcluir->hide();
    }
    columns->addWidget(panel);
    return page;
}

QWidget* RegistrationWindow::buildSearchPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    // With ownSearchPage the page comes back empty, so txtBusca and DBGrid1 stay null and their
    // handlers are never connected.
    if (config_.ownSearchPage)
        return page;
    auto* layout = new QVBoxLayout(page);
    // The search box exists only with a searchColumn, the column searchTextChanged filters on.
    if (!config_.searchColumn.isEmpty()) {
        auto* row = new QHBoxLayout;
        lblBusca = new QLabel(config_.searchCaption, page);
        lblBusca->setObjectName(QStringLiteral("lblBusca"));
        txtBusca = new Edit(page);
        txtBusca->setObjectName(config_.searchBoxName);
        txtBusca->setCharCase(CharCase::Upper);
        row->addWidget(lblBusca);
        row->addWidget(txtBusca, 1);
        layout->addLayout(row);
    }
    DBGrid1 = new DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dataSource_);
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    layout->addWidget(DBGrid1, 1);
    return page;
}

DBEdit* RegistrationWindow::makeEdit(const QString& column, CharCase charCase, FieldRole role) {
    auto* box = new DBEdit(fieldsArea_);
    // Names count up per window, DBEdit1, DBEdit2 and so on, in the order the boxes are made.
    box->setObjectName(QStringLiteral("DBEdit%1").arg(++editCount_));
    box->setCharCase(charCase);
    box->setDataSource(dataSource_);
    box->setDataField(column);
    // An AlwaysDisabled box is never added to the data controls, so editar never enables it.
    if (role == FieldRole::AlwaysDisabled)
        box->setEnabled(false);
    else
        addDataControl(box);
    return box;
}

DBLookupComboBox* RegistrationWindow::makeLookup(const char* name, const QString& column,
                                                 DataSource* list, const QString& listField,
                                                 int listCharacters) {
    auto* box = new DBLookupComboBox(fieldsArea_);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list);
    // The list is keyed on CODIGO: the bound column holds the chosen row's code while listField is
    // the text shown.
    box->setKeyField(QStringLiteral("CODIGO"));
    box->setListField(listField);
    box->setDataSource(dataSource_);
    box->setDataField(column);
    box->setMinimumContentsLength(listCharacters);
    addDataControl(box);
    return box;
}

DBEdit* RegistrationWindow::addEdit(const QString& caption, const QString& column,
                                    CharCase charCase, FieldRole role) {
    DBEdit* box = makeEdit(column, charCase, role);
    addRow(caption, {box});
    return box;
}

DBEdit* RegistrationWindow::addEdit(const char* name, const QString& caption, const QString& column,
                                    CharCase charCase, FieldRole role) {
    DBEdit* box = addEdit(caption, column, charCase, role);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

DBMemo* RegistrationWindow::makeMemo(const QString& column, int height) {
    auto* memo = new DBMemo(fieldsArea_);
    // Every memo made here gets the same name, DBMemo1.
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setDataSource(dataSource_);
    memo->setDataField(column);
    memo->setFixedHeight(height);
    addDataControl(memo);
    return memo;
}

void RegistrationWindow::addDataRow(const QString& caption, QWidget* control) {
    addRow(caption, {control});
    // addRow only places the control; this also makes it follow the entry state.
    addDataControl(control);
}

void RegistrationWindow::addRow(const QString& caption, const std::vector<QWidget*>& widgets) {
    addBoxesRow(caption, widgets);
}

void RegistrationWindow::addLine(const QString& caption, const std::vector<QWidget*>& widgets) {
    // A line of several boxes gets a trailing stretch so its boxes stay at the left; a single box
    // returns null and gets none.
    if (WrappingRow* line = addBoxesRow(caption, widgets))
        line->addStretch();
}

// A caption between the boxes begins a cell of its own with the boxes after it.
WrappingRow* RegistrationWindow::addBoxesRow(const QString& caption,
                                             const std::vector<QWidget*>& widgets) {
    const int row = fields_->rowCount();
    QLabel* label = makeCaption(caption, widgets.front(), fieldsArea_);
    // One box: caption in column 0 and box in column 1 of the same row.
    if (widgets.size() == 1) {
        fields_->addWidget(label, row, 0);
        fields_->addWidget(widgets.front(), row, 1);
        return nullptr;
    }
    // Beside the first line of boxes, however many lines they take.
    int lineHeight = 0;
    // The caption is as tall as the tallest box, so, aligned to the top, it faces the first line
    // of boxes.
    for (QWidget* widget : widgets) lineHeight = qMax(lineHeight, widget->sizeHint().height());
    label->setMinimumHeight(lineHeight);
    fields_->addWidget(label, row, 0, Qt::AlignTop);
    auto* line = new WrappingRow(fieldsArea_);
    std::vector<QWidget*> cell;
    for (QWidget* widget : widgets) {
        // For example {box1, label, box2, box3} makes the cells {box1} and {label, box2, box3}; a
        // label in first place opens no empty cell.
        if (qobject_cast<QLabel*>(widget) && !cell.empty()) {
            line->addCell(cell);
            cell.clear();
        }
        cell.push_back(widget);
    }
    line->addCell(cell);
    captionBoxesInLine(widgets);
    tabInOrder(widgets);
    fields_->addWidget(line, row, 1);
    return line;
}

DBGrid* RegistrationWindow::addRowsList(const std::vector<SampledColumn>& columns) {
    // The list's indicator column and frame.
    constexpr int kListFrame = 40;
    auto* list = new DBGrid(this);
    list->setObjectName(QStringLiteral("DBGrid2"));
    list->setDataSource(dataSource_);
    list->setReadOnly(true);
    list->setRowSelect(true);
    int width = 0;
    for (const SampledColumn& column : columns)
        width += list->addColumnFitting(QString::fromLatin1(column.field),
                                        QString::fromUtf8(column.title),
                                        QString::fromUtf8(column.sample));
    // The minimum width is the sum of the fitted column widths plus the frame: columns 120 and 200
    // pixels wide give 360.
    list->setMinimumWidth(width + kListFrame);
    // layout() is the window's vertical layout from buildWindow, so the list goes under the pages
    // with stretch 1.
    static_cast<QVBoxLayout*>(layout())->addWidget(list, 1);
    return list;
}

void RegistrationWindow::letFieldsTakeTheHeight() {
    // The fields area takes the spare height and the stretch item added right after it gets none.
    leftColumn_->setStretch(leftColumn_->indexOf(fieldsArea_), 1);
    leftColumn_->setStretch(leftColumn_->indexOf(fieldsArea_) + 1, 0);
}

void RegistrationWindow::addDataControl(QWidget* control) {
    // Kept as guarded pointers: a control deleted later is skipped when the state changes.
    dataControls_.emplace_back(control);
}

// ---- handlers and shortcuts

void RegistrationWindow::connectHandlers() {
    connectHandler(btnNovo, &QPushButton::clicked, this, &RegistrationWindow::btnNovoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &RegistrationWindow::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &RegistrationWindow::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &RegistrationWindow::btnCancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &RegistrationWindow::btnExcluirClick);
    connectHandler(btnConsultar, &QPushButton::clicked, this,
                   &RegistrationWindow::btnConsultarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &RegistrationWindow::btnSairClick);
    // The page signal is connected only when there is a search page.
    if (TabSheet2)
        connectHandler(PageControl1, &QTabWidget::currentChanged, this,
                       &RegistrationWindow::pageChanged);
    // Without DBGrid1, with no search page or an own one, there is nothing more to connect.
    if (!DBGrid1)
        return;
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &RegistrationWindow::DBGrid1DblClick);
    // Enter in the grid acts like a double click; returning true consumes the key.
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key))
            return false;
        DBGrid1Enter();
        return true;
    };
    if (txtBusca) {
        connectHandler(txtBusca, &QLineEdit::textChanged, this,
                       &RegistrationWindow::searchTextChanged);
        txtBusca->OnKeyDown = [this](QKeyEvent& key) {
            // Enter or Down in the search box moves focus to the grid, so the arrows browse the
            // filtered rows.
            if (!isEnterKey(key) && key.key() != Qt::Key_Down)
                return false;
            DBGrid1->setFocus(Qt::TabFocusReason);
            return true;
        };
    }
}

void RegistrationWindow::installShortcuts() {
    if (config_.arrowKeysBrowse)
        installArrowKeys();
    // Ctrl+P is added before the gating choice, so it exists with every gating whenever there is a
    // print button.
    if (config_.printShortcut && btnImprimir)
        addHiddenShortcut(QStringLiteral("Imprimir1"), QKeySequence(Qt::CTRL | Qt::Key_P),
                          btnImprimir);
    // None adds no button shortcuts, EachButton uses addStandardShortcuts, and any other setting
    // uses the table below.
    if (config_.shortcuts == ShortcutGating::None)
        return;
    if (config_.shortcuts == ShortcutGating::EachButton) {
        addStandardShortcuts();
        return;
    }
    using W = RegistrationWindow;
    const struct {
        const char* item;
        QKeySequence key;
        // The state of btnNovo in which the key acts: enabled while browsing, disabled in entry.
        bool whileBrowsing;
        void (W::*handler)();
    } items[] = {
        {"Novo1", QKeySequence(Qt::Key_F1), true, &W::btnNovoClick},
        {"Alterar1", QKeySequence(Qt::Key_F2), true, &W::btnAlterarClick},
        {"Salvar1", QKeySequence(Qt::Key_F5), false, &W::btnSalvarClick},
        {"Cancelar1", QKeySequence(Qt::Key_Escape), false, &W::btnCancelarClick},
        {"Excluir1", QKeySequence(Qt::SHIFT | Qt::Key_Delete), true, &W::btnExcluirClick},
        {"Consultar1", QKeySequence(Qt::Key_F8), true, &W::btnConsultarClick},
        {"Sair1", QKeySequence(Qt::Key_F4), true, &W::btnSairClick},
    };
    for (const auto& item : items) {
        // Copied out of the array so each lambda captures plain values.
        const bool whileBrowsing = item.whileBrowsing;
        const auto handler = item.handler;
        addHiddenShortcut(
            QString::fromLatin1(item.item), item.key,
            [this, whileBrowsing, handler] { runGated(whileBrowsing, handler); },
            [this, whileBrowsing, handler] { return gateOpen(whileBrowsing, handler); });
    }
}

// DBNavigator1 moves only while it is enabled: in the entry state the arrows are the boxes' own.
void RegistrationWindow::installArrowKeys() {
    // Whether an arrow shortcut acts is asked of the navigator at each press.
    const auto navigatorOn = [this] { return DBNavigator1->isEnabled(); };
    addHiddenShortcut(
        QStringLiteral("Anterior1"), QKeySequence(Qt::Key_Left),
        [this] { DBNavigator1->click(DBNavigator::Prior); }, navigatorOn);
    addHiddenShortcut(
        QStringLiteral("Proximo1"), QKeySequence(Qt::Key_Right),
        [this] { DBNavigator1->click(DBNavigator::Next); }, navigatorOn);
}

// For example F5 (Salvar) has whileBrowsing false: in entry btnNovo is disabled, the states match
// and the key saves; while browsing Novo is enabled and the key does nothing. F1 also needs
// btnNovo shown, so a hidden Novo has no shortcut.
bool RegistrationWindow::gateOpen(bool novoEnabled, void (RegistrationWindow::*handler)()) const {
    if (btnNovo->isEnabled() != novoEnabled)
        return false;
    return handler != &RegistrationWindow::btnNovoClick || !btnNovo->isHidden();
}

void RegistrationWindow::runGated(bool novoEnabled, void (RegistrationWindow::*handler)()) {
    // The gate is checked again at the moment the handler would run.
    if (gateOpen(novoEnabled, handler))
        (this->*handler)();
}

// Only the record and search pages react to a page change.
void RegistrationWindow::pageChanged(int index) {
    if (index == kSearchPage)
        searchPageShown();
    else if (index == kRecordPage)
        recordPageShown();
}

// ---- states

void RegistrationWindow::setDataControlsEnabled(bool enabled) {
    // A null pointer is a control already destroyed.
    for (const QPointer<QWidget>& control : dataControls_)
        if (control)
            control->setEnabled(enabled);
}

void RegistrationWindow::setBrowsingButtons(bool browsing) {
    for (QPushButton* button : {btnNovo, btnConsultar, btnSair}) button->setEnabled(browsing);
    if (btnImprimir)
        btnImprimir->setEnabled(browsing);
    for (QPushButton* extra : extraButtons_) extra->setEnabled(browsing);
    DBNavigator1->setEnabled(browsing);
    btnSalvar->setEnabled(!browsing);
    btnCancelar->setEnabled(!browsing);
    // Alterar and Excluir need browsing and a current row; Excluir also needs deleteButton.
    const bool hasRows = browsing && dataset_->Active() && !dataset_->IsEmpty();
    btnAlterar->setEnabled(hasRows);
    btnExcluir->setEnabled(hasRows && config_.deleteButton);
}

void RegistrationWindow::navegar() {
    // When configured, an opener's filter that was switched off for editing is put back on as
    // browsing resumes.
    if (config_.openerFilterBack)
        switchOpenerFilterOn();
    setDataControlsEnabled(false);
    setBrowsingButtons(true);
    if (TabSheet2)
        PageControl1->setTabVisible(kSearchPage, true);
}

void RegistrationWindow::editar() {
    setDataControlsEnabled(true);
    setBrowsingButtons(false);
    if (TabSheet2)
        PageControl1->setTabVisible(kSearchPage, false);
    // Focus goes to firstField_ when set, else to the first data control still alive; with
    // neither, focus stays where it is.
    QWidget* first = firstField_;
    if (!first) {
        for (const QPointer<QWidget>& control : dataControls_) {
            if (control) {
                first = control;
                break;
            }
        }
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

// ---- operations

// The new row's code comes from the table's generator (appendWithNewCode):
// the code shown while it is typed is the one it keeps.
qint64 RegistrationWindow::storePlaceholder() {
    return appendWithNewCode(*dataset_, [this](ClientDataset& row) {
        // The mode value is written only when both the pointer and the column are set; the
        // defaults callback then fills the other columns.
        if (config_.modeValue && !config_.modeColumn.isEmpty())
            row.FieldByName(config_.modeColumn).setAsString(*config_.modeValue);
        if (config_.defaults)
            config_.defaults(row);
    });
}

// Editing begins on the data page: a window on its search page (F1 or F2 there)
// shows the record being edited.
void RegistrationWindow::showRecordPage() {
    PageControl1->setCurrentIndex(kRecordPage);
}

// The search text and any filter an opener set step aside, so that the new row
// is among the visible rows and the cursor can stand on it.
void RegistrationWindow::stepFilterAside() {
    if (txtBusca && !txtBusca->text().isEmpty())
        txtBusca->clear();
    switchFilterOff();
}

void RegistrationWindow::btnNovoClick() {
    if (!dataset_->Active())
        dataset_->Open();
    showRecordPage();
    stepFilterAside();
    novoRegistro_ = true;
    const qint64 code = storePlaceholder();
    // Only the row just stored is ever put into editing.
    if (!dataset_->Locate(kCodigo, code))
        throw DatabaseError(
            QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
    // Recorded only once the row is found, so Cancelar deletes just this code.
    placeholderCode_ = code;
    dataset_->Edit();
    editar();
}

void RegistrationWindow::btnAlterarClick() {
    // With no row there is nothing to change: a row without a code is never made.
    if (!dataset_->Active() || dataset_->IsEmpty())
        return;
    novoRegistro_ = false;
    // Cleared so a Cancelar after Alterar never deletes the existing row.
    placeholderCode_ = 0;
    showRecordPage();
    dataset_->Edit();
    editar();
}

// A refused save leaves the row in editing with what was typed and nothing
// pending in the shared dataset.
void RegistrationWindow::btnSalvarClick() {
    // Focus leaves the boxes before the row is applied.
    moveFocusToSink();
    saveRow();
    // Reached only if saveRow returns: when it raises, the placeholder code and the entry state
    // remain, so Cancelar can still remove a new row.
    placeholderCode_ = 0;
    navegar();
}

void RegistrationWindow::saveRow() {
    applyKeepingTyped(*dataset_);
}

// What is typed is dropped, never validated: a half-typed or invalid value
// cannot keep the edit, or a new row's placeholder, alive. Only the
// placeholder this window stored is deleted, found by its code.
void RegistrationWindow::btnCancelarClick() {
    discardTyping();
    // The dataset's edit is cancelled before any delete, so Locate and Delete work on a row in
    // browse state.
    dataset_->Cancel();
    // The code is taken and cleared first, so a failing delete is not repeated by a second
    // Cancelar.
    const qint64 placeholder = std::exchange(placeholderCode_, 0);
    try {
        if (placeholder != 0)
            deletePlaceholder(placeholder);
    } catch (...) {
        // Browsing is restored even when the delete raises, and the error then passes out.
        navegar();
        throw;
    }
    navegar();
}

void RegistrationWindow::deletePlaceholder(qint64 code) {
    // A placeholder hidden by a filter makes the filter switch off, so deleteRow can find it.
    if (dataset_->Filtered() && !dataset_->Locate(kCodigo, code))
        switchFilterOff();
    deleteRow(code);
}

void RegistrationWindow::deleteRow(qint64 code) {
    // A code not among the visible rows deletes nothing.
    if (!dataset_->Locate(kCodigo, code))
        return;
    dataset_->Delete();
    // The deletion is sent to the database at once.
    dataset_->ApplyUpdates(0);
}

bool RegistrationWindow::mayDelete() const {
    return rights::readSignedInUser().mayDelete();
}

// Joins, as they stand, the labels of every relation check whose table has a row pointing to the
// code; empty means none. Two checks where only the second table refers to code 15 give just the
// second label.
QString RegistrationWindow::relatedTables(qint64 code) const {
    QString list;
    for (const RelationCheck& check : config_.relationChecks) {
        const QString sql = QStringLiteral("select first 1 1 from %1 where %2 = :codigo")
                                .arg(check.table, check.column);
        // The query returns 1 when at least one row exists, so the check stops at the first row
        // found.
        if (Query::scalarInt(*dataset_->connection(), sql, {{QStringLiteral("codigo"), code}}) > 0)
            list += check.label;
    }
    return list;
}

void RegistrationWindow::btnExcluirClick() {
    // Checks in order: a row, the delete right, the user's confirmation, then related rows; each
    // stop leaves the row in place.
    if (!dataset_->Active() || dataset_->IsEmpty())
        return;
    if (!mayDelete()) {
        showInformation(config_.noRightText);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    const QString related = relatedTables(currentCode());
    if (!related.isEmpty()) {
        showInformation(config_.relatedText);
        // Two messages: the configured text, then the list of related tables.
        showInformation(kTabelasRelacionadas + related);
        return;
    }
    deleteCurrentRow();
    if (config_.successMessage)
        showInformation(kRegistroExcluido);
}

void RegistrationWindow::deleteCurrentRow() {
    // Goes through the virtual deleteRow, so a subclass's override deletes its dependent rows with
    // it.
    deleteRow(currentCode());
    // With the last row gone Alterar and Excluir are disabled; nothing else here resets them after
    // a delete.
    if (dataset_->IsEmpty()) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

void RegistrationWindow::btnConsultarClick() {
    // With a search page Consultar switches to it; otherwise a configured consult window opens,
    // and with neither nothing happens.
    if (TabSheet2)
        PageControl1->setCurrentIndex(kSearchPage);
    else if (config_.consultWindow)
        openConsultWindow();
}

// A row another desktop stored after the rows were loaded is read in first.
void RegistrationWindow::openConsultWindow() {
    showModal(config_.consultWindow(this));
    // A code of 0 or less means nothing was picked.
    if (!config_.consultedCode || *config_.consultedCode <= 0)
        return;
    const qint64 code = *config_.consultedCode;
    if (!dataset_->Active())
        dataset_->Open();
    // Locate searches the loaded rows; if the code is not there, RefreshRecord reads it and Locate
    // runs again.
    if (!dataset_->Locate(kCodigo, code) && dataset_->RefreshRecord(code))
        dataset_->Locate(kCodigo, code);
}

void RegistrationWindow::btnSairClick() {
    close();
}

// ---- search page

void RegistrationWindow::orderDataset() {
    // Ordered only when a column is configured and the dataset is open.
    if (!config_.orderColumn.isEmpty() && dataset_->Active())
        DM->OrdenarDataSet(*dataset_, config_.orderColumn);
}

void RegistrationWindow::switchFilterOff() {
    // The current code is kept across the filter change so the cursor returns to the same row;
    // with no row the cursor stays where it lands.
    const qint64 code = currentCode();
    dataset_->setFiltered(false);
    dataset_->setFilterPredicate({});
    if (code != 0)
        dataset_->Locate(kCodigo, code);
}

void RegistrationWindow::switchOpenerFilterOn() {
    // Acts only on an open dataset in browse state whose filter text is set and switched off; a
    // search typed on the page clears that text, and the opener's filter then stays off.
    if (!dataset_->Active() || dataset_->State() != DatasetState::Browse ||
        dataset_->Filter().isEmpty() || dataset_->Filtered())
        return;
    const QVariant code = dataset_->IsEmpty() ? QVariant() : dataset_->FieldByName(kCodigo).Value();
    dataset_->setFiltered(true);
    if (!code.isNull())
        dataset_->Locate(kCodigo, code);
}

// One view rebuild per keystroke: the new predicate replaces the old one while
// the filter stays on; the column is resolved once, not by name per row, and
// each row's text is searched where it is stored, ignoring case.
void RegistrationWindow::searchTextChanged(const QString& text) {
    // Empty text drops the predicate and shows every row.
    if (text.isEmpty()) {
        dataset_->setFiltered(false);
        dataset_->setFilterPredicate({});
        return;
    }
    // A filter text set by an opener is cleared here, so the typed search replaces it.
    if (!dataset_->Filter().isEmpty()) {
        dataset_->setFiltered(false);
        dataset_->setFilter(QString());
    }
    const int column = dataset_->FieldByName(config_.searchColumn).Index();
    dataset_->setFilterPredicate(
        [text, column](const ClientDataset& rows) { return rows.FieldContainsText(column, text); });
    dataset_->setFiltered(true);
}

void RegistrationWindow::searchPageShown() {
    // Entering the search page while Salvar is enabled saves the row first.
    if (btnSalvar->isEnabled())
        btnSalvar->click();
    orderDataset();
    // Focus goes to the search box when there is one, else to the grid.
    if (txtBusca)
        txtBusca->setFocus(Qt::OtherFocusReason);
    else if (DBGrid1)
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void RegistrationWindow::recordPageShown() {
    // Back on the record page every filter is switched off while the current row stays selected.
    switchFilterOff();
}

void RegistrationWindow::DBGrid1DblClick() {
    const qint64 code = currentCode();
    // In picking mode the row's code is handed back when configured and the window closes instead
    // of showing the row.
    if (config_.pickerFlag && *config_.pickerFlag) {
        if (config_.storeCodeOnPick && config_.pickedCode)
            *config_.pickedCode = code;
        close();
        return;
    }
    // Otherwise the filter is dropped so the row stays visible on the record page.
    switchFilterOff();
    PageControl1->setCurrentIndex(kRecordPage);
    if (code != 0)
        dataset_->Locate(kCodigo, code);
}

void RegistrationWindow::DBGrid1Enter() {
    DBGrid1DblClick();
}

// ---- show and close

void RegistrationWindow::FormShow() {
    aplicar_cor();
    if (!dataset_->Active())
        dataset_->Open();
    orderDataset();
    // The state is set from the rows only now, after the dataset is open and ordered.
    navegar();
}

void RegistrationWindow::FormClose() {
    // With storeCodeOnClose the opener's variable receives the current code, 0 with no row.
    if (config_.storeCodeOnClose && config_.pickedCode)
        *config_.pickedCode = currentCode();
    // The filter is switched off on every close, keeping the current row selected.
    switchFilterOff();
}
