/*
 * Builds a grid, boxes and buttons over the data module's chain of the rows, and keeps two
 * datasets apart. One is the tab's own list: it is read with the header's CODIGO as :mestre and
 * shown read-only in the grid. The other is the data module's rows: the boxes edit them, and every
 * change is written through them. The operations find the data-module row by the grid row's CODIGO
 * (locateCurrent), switch the controls between editar and navegar, and end in changed, which hands
 * the reread to afterChange or reopens the list. The list stays closed until reopen first runs;
 * from then on each scroll of the header reopens it.
 */
#include "forms/DetailTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "core/Rights.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/RecordCodes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WrappingRow.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kMestre = QStringLiteral("mestre");

// "select * from T where <header column> = :mestre order by CODIGO": only
// the header's rows are read, in the order they were made.
QString headerRowsSql(const QString& table, const QString& masterColumn) {
    // The :mestre parameter is bound only in reopen, each time with headerCode().
    return QStringLiteral("select * from %1 where %2 = :mestre order by CODIGO")
        .arg(table, schema::sqlName(masterColumn));
}

}  // namespace

DetailTab::DetailTab(Form& window, DetailTabConfig config)
    : QWidget(&window), window_(window), config_(std::move(config)) {
    // All four lookups are checked together before any child widget is made, so an unknown chain
    // or master chain throws with the tab still empty.
    rows_ = DM->dataset(config_.chain);
    rowsSource_ = DM->dataSource(config_.chain);
    masterSource_ = DM->dataSource(config_.masterChain);
    const schema::TableDef* table = schema::findChain(config_.chain);
    if (!rows_ || !rowsSource_ || !masterSource_ || !table)
        throw std::logic_error("detail tab over an unknown chain: " + config_.chain.toStdString());
    setObjectName(config_.objectName);
    list = new ClientDataset(this);
    list->setObjectName(config_.listName);
    list->setConnection(DM->SQLConnection1.get());
    list->setTableName(table->name);
    list->setKeyFields(kCodigo);
    list->setCommandText(headerRowsSql(table->name, config_.masterColumn));
    // The list's fields are the table's own followed by the configured lookups, so the grid can
    // show the joined names the config adds.
    std::vector<FieldDef> fields = schema::fieldDefs(*table);
    fields.insert(fields.end(), config_.listLookups.begin(), config_.listLookups.end());
    list->setFieldDefs(std::move(fields));
    listSource = new DataSource(list, this);
    // Order matters: buildTab makes the buttons and boxes_ that connectHandlers wires and that
    // makeEdit and makeLookup parent on, and navegar needs browseButtons_ from buildButtons to
    // start the tab in browse state.
    buildTab();
    connectHandlers();
    navegar();
}

DetailTab::~DetailTab() = default;

ClientDataset& DetailTab::rows() const {
    return *rows_;
}

DataSource* DetailTab::rowsSource() const {
    return rowsSource_;
}

DBEdit* DetailTab::makeEdit(const char* name, const QString& column, int characters) {
    auto* box = new DBEdit(boxes_);
    box->setObjectName(QString::fromLatin1(name));
    box->setDataSource(rowsSource_);
    box->setDataField(column);
    setWidthInCharacters(box, characters);
    return box;
}

DBLookupComboBox* DetailTab::makeLookup(const char* name, const QString& column, DataSource* list,
                                        const QString& listField, int listCharacters) {
    auto* box = new DBLookupComboBox(boxes_);
    box->setObjectName(QString::fromLatin1(name));
    box->setListSource(list);
    box->setKeyField(QStringLiteral("CODIGO"));
    box->setListField(listField);
    box->setDataSource(rowsSource_);
    box->setDataField(column);
    box->setMinimumContentsLength(listCharacters);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    backOnBackspace(box);
    return box;
}

void DetailTab::placeBoxes(const std::vector<PlacedBox>& controls) {
    struct Cell {
        QString caption;
        std::vector<QWidget*> boxes;
        int stretch = 0;
    };
    std::vector<Cell> cells;
    for (const PlacedBox& placed : controls) {
        // A new cell starts at each captioned control, or when none exists yet. The stretch is
        // computed before push_back, so cells.size() == 1 marks the second cell, which gets a base
        // of 1. Example: a Produto edit, a Descrição lookup, an uncaptioned picker and a Qtd edit
        // give three cells; the middle one holds the lookup and the picker with stretch 1 plus
        // theirs.
        if (!placed.caption.isEmpty() || cells.empty())
            cells.push_back({placed.caption, {}, cells.size() == 1 ? 1 : 0});
        cells.back().boxes.push_back(placed.control);
        cells.back().stretch += placed.stretch;
        // Each placed control joins the states at once, enabled only if the rows are already in
        // edit.
        addDataControl(placed.control);
    }
    for (const Cell& cell : cells) boxes_->addCaptioned(cell.caption, cell.boxes, cell.stretch);
}

qint64 DetailTab::headerCode() const {
    ClientDataset* header = masterSource_->DataSet();
    // No header dataset, a closed one or an empty one gives 0, which reopen and storeNewRow then
    // use as the header code.
    if (!header || !header->Active() || header->IsEmpty())
        return 0;
    return header->FieldByName(kCodigo).AsInteger();
}

bool DetailTab::editing() const {
    // Any state other than Browse and Inactive, such as insert or edit, counts as editing.
    return rows_->State() != DatasetState::Browse && rows_->State() != DatasetState::Inactive;
}

// ---- layout

void DetailTab::buildTab() {
    auto* layout = new QVBoxLayout(this);
    grid = new DBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid") + config_.listName);
    grid->setDataSource(listSource);
    grid->setReadOnly(true);
    grid->setRowSelect(true);
    layout->addWidget(grid, 1);
    boxes_ = new WrappingRow(this);
    layout->addWidget(boxes_);
    layout->addWidget(buildButtons());
    // The sink is a 1×1 frameless box kept out of every layout, used by Salvar and Cancelar as a
    // focus target.
    sink_ = new QLineEdit(this);
    sink_->setObjectName(config_.sinkName);
    sink_->setFixedSize(1, 1);
    sink_->setFrame(false);
}

QWidget* DetailTab::buildButtons() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    const DetailTabButtons& names = config_.buttons;
    btnNovo = makeButton(area, names.novo, QStringLiteral("Novo"));
    btnAlterar = makeButton(area, names.alterar, QStringLiteral("Alterar"));
    btnSalvar = makeButton(area, names.salvar, QStringLiteral("Salvar"));
    btnCancelar = makeButton(area, names.cancelar, QStringLiteral("Cancelar"));
    btnExcluir = makeButton(area, names.excluir, QStringLiteral("Excluir"));
    for (QPushButton* button : {btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir}) {
        row->addWidget(button);
        // When not editable the buttons are hidden here, and neither navegar nor editar ever
        // enables them.
        button->setVisible(config_.editable);
    }
    // Salvar and Cancelar are left out, because the states set them apart from the browse buttons.
    browseButtons_ = {btnNovo, btnAlterar, btnExcluir};
    row->addStretch(1);
    return area;
}

QPushButton* DetailTab::addButton(const char* name, const QString& caption) {
    // The row is the QHBoxLayout that buildButtons gave Excluir's parent, which is what the cast
    // relies on.
    auto* row = static_cast<QHBoxLayout*>(btnExcluir->parentWidget()->layout());
    QPushButton* button = makeButton(btnExcluir->parentWidget(), name, caption);
    row->insertWidget(row->indexOf(btnExcluir) + 1, button);
    browseButtons_.push_back(button);
    // Copying Novo's enabled state makes a button added mid-edit start disabled like the other
    // browse buttons; from then on editar and navegar switch it with them.
    button->setEnabled(btnNovo->isEnabled());
    return button;
}

void DetailTab::addDataControl(QWidget* control) {
    // Held as a QPointer, so a control destroyed elsewhere is skipped by setControlsEnabled rather
    // than touched.
    dataControls_.emplace_back(control);
    control->setEnabled(editing());
}

void DetailTab::connectHandlers() {
    connectHandler(btnNovo, &QPushButton::clicked, this, &DetailTab::novoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &DetailTab::alterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &DetailTab::salvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &DetailTab::cancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &DetailTab::excluirClick);
    // Another header row shows its own rows.
    connect(masterSource_->DataSet(), &ClientDataset::scrolled, this, [this] {
        // Only a list that is already open follows the header; before the first reopen, scrolling
        // the header leaves it closed.
        if (list->Active())
            runHandler([this] { reopen(); }, this);
    });
}

// ---- states

void DetailTab::setControlsEnabled(bool enabled) {
    for (const QPointer<QWidget>& control : dataControls_)
        if (control)
            control->setEnabled(enabled);
}

void DetailTab::editar() {
    setControlsEnabled(true);
    for (QPushButton* button : browseButtons_) button->setEnabled(false);
    btnSalvar->setEnabled(config_.editable);
    btnCancelar->setEnabled(config_.editable);
    QWidget* first = firstField_;
    // A firstField_ never set, or already destroyed, falls back to the first placed control.
    if (!first && !dataControls_.empty())
        first = dataControls_.front();
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void DetailTab::navegar() {
    setControlsEnabled(false);
    for (QPushButton* button : browseButtons_) button->setEnabled(config_.editable);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

// ---- operations

bool DetailTab::refusedOutsideEdit(const QString& refusal) const {
    // Only a headerEditing hook that is set and returns true lets the operation go on; with no
    // hook, every Novo, Alterar and Excluir is refused.
    if (config_.headerEditing && config_.headerEditing())
        return false;
    showInformation(refusal);
    return true;
}

bool DetailTab::mayDelete() const {
    if (config_.deleteRight == DetailDeleteRight::NotAsked)
        return true;
    // The right is read anew for each deletion. Without it, Refused shows noRightText and Silent
    // returns false with no message.
    if (rights::readSignedInUser().mayDelete())
        return true;
    if (config_.deleteRight == DetailDeleteRight::Refused)
        showInformation(config_.noRightText);
    return false;
}

void DetailTab::reopen() {
    list->Close();
    // With no header row this asks for header code 0.
    list->ParamByName(kMestre).setValue(headerCode());
    list->Open();
}

bool DetailTab::locateCurrent() {
    if (!list->Active() || list->IsEmpty())
        return false;
    // The grid's list is only a copy: its CODIGO is the key that puts the data-module cursor on
    // the same row.
    const qint64 code = list->FieldByName(kCodigo).AsInteger();
    if (!rows_->Active())
        rows_->Open();
    if (rows_->Locate(kCodigo, code))
        return true;
    // A row another desktop stored after the data module's rows were read.
    return rows_->RefreshRecord(code) && rows_->Locate(kCodigo, code);
}

void DetailTab::storeNewRow() {
    if (!rows_->Active())
        rows_->Open();
    const qint64 header = headerCode();
    // appendWithNewCode stores the row before editing starts, with the header's code and the
    // configured defaults set in its callback; the code it returns is used to find the row again.
    const qint64 code = appendWithNewCode(*rows_, [this, header](ClientDataset& row) {
        row.FieldByName(config_.masterColumn).setAsInteger(header);
        if (config_.defaults)
            config_.defaults(row);
    });
    // When the row just stored cannot be found, internalError is shown and the program ends,
    // instead of editing some other row.
    if (!rows_->Locate(kCodigo, code)) {
        showInformation(config_.internalError);
        endProgram();
        return;
    }
    rows_->Edit();
    editar();
}

void DetailTab::novoClick() {
    if (refusedOutsideEdit(config_.novoRefusal))
        return;
    // novo_ is set before the row is stored, so that Cancelar knows to delete this placeholder.
    novo_ = true;
    storeNewRow();
}

void DetailTab::alterarClick() {
    if (refusedOutsideEdit(config_.alterarRefusal))
        return;
    // Cleared even when locateCurrent fails, so a later Cancelar never deletes a stored row that
    // was only being altered.
    novo_ = false;
    if (!locateCurrent())
        return;
    rows_->Edit();
    editar();
}

// The focus goes to the tab's sink after the box being typed in is written.
void DetailTab::salvarClick() {
    window_.moveFocusToSink();
    sink_->setFocus(Qt::OtherFocusReason);
    // If saveRow or applyKeepingTyped throws, navegar and changed are skipped and the row stays in
    // edit with what was typed.
    if (saveRow)
        saveRow(novo_);
    else
        applyKeepingTyped(*rows_);
    navegar();
    changed();
}

// Only the row Novo made is deleted, found again by its code.
void DetailTab::cancelarClick() {
    window_.discardTyping();
    sink_->setFocus(Qt::OtherFocusReason);
    // The code is taken before Cancel, from the row in edit. It is 0 when the rows are closed or
    // empty, which skips the delete below.
    const qint64 code =
        rows_->Active() && !rows_->IsEmpty() ? rows_->FieldByName(kCodigo).AsInteger() : 0;
    rows_->Cancel();
    // Only a row made by Novo is deleted, with the deletion applied at once, since storeNewRow had
    // already stored it; cancelling an Alterar just drops the typing.
    if (novo_ && code != 0 && rows_->Locate(kCodigo, code)) {
        rows_->Delete();
        rows_->ApplyUpdates(0);
    }
    navegar();
    changed();
}

void DetailTab::changed() {
    if (afterChange)
        afterChange();
    else
        reopen();
}

void DetailTab::excluirClick() {
    if (refusedOutsideEdit(config_.excluirRefusal))
        return;
    // Short-circuit order: no confirmation is asked without the right, and the cursor moves only
    // after the user confirms.
    if (mayDelete() && confirm(kConfirmaExclusaoDetalhe) && locateCurrent()) {
        if (deleteRow) {
            deleteRow();
        } else {
            rows_->Delete();
            rows_->ApplyUpdates(0);
        }
        // changed runs only when a row was deleted; afterExcluir below runs after every Excluir
        // that was not refused outside edit.
        changed();
    }
    if (afterExcluir)
        afterExcluir();
}
