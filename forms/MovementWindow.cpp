/*
 * Builds the shared frame of the stock-movement windows: bound boxes, captioned rows, the
 * record-button panel and the browsing and editing states of its buttons. Editable bound controls
 * collect in dataControls_, which setDataControlsEnabled switches as a group. Alterar, Cancelar
 * and Excluir first act through the editor and then hand over to the derived window's editar() or
 * navegar(), which decide how the window looks next.
 */
#include "forms/MovementWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Rights.h"
#include "core/UDM.h"
#include "forms/RegistrationWindow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

}  // namespace

// The editor is built here, before any derived constructor calls the make* helpers, which read its
// movement chain to choose a data source.
MovementWindow::MovementWindow(QWidget* owner, MovementEditorConfig config, QString semDireito)
    : Form(owner),
      editor_(std::make_unique<StockMovementEditor>(std::move(config))),
      semDireito_(std::move(semDireito)) {}

MovementWindow::~MovementWindow() = default;

// ---- layout

DBEdit* MovementWindow::makeEdit(const char* name, const QString& column, bool editable) {
    // Every box uppercases its text and binds to the data module's source for the editor's
    // movement chain. A read-only box is disabled once and kept out of dataControls_, so
    // setDataControlsEnabled(true) never turns it on.
    auto* box = new DBEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setCharCase(CharCase::Upper);
    box->setDataSource(DM->dataSource(editor_->config().kind.movementChain));
    box->setDataField(column);
    if (editable)
        dataControls_.push_back(box);
    else
        box->setEnabled(false);
    return box;
}

DBLookupComboBox* MovementWindow::makeLookup(const char* name, const QString& column,
                                             DataSource* list, const QString& listField,
                                             int listCharacters) {
    // The list shows listField from the list source but writes the chosen row's CODIGO into the
    // bound column. Its width follows listCharacters, not the entries it holds.
    auto* lookup = new DBLookupComboBox(this);
    lookup->setObjectName(QString::fromLatin1(name));
    lookup->setDataSource(DM->dataSource(editor_->config().kind.movementChain));
    lookup->setDataField(column);
    lookup->setKeyField(kCodigo);
    lookup->setListField(listField);
    lookup->setListSource(list);
    lookup->setMinimumContentsLength(listCharacters);
    lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dataControls_.push_back(lookup);
    return lookup;
}

QGridLayout* MovementWindow::makeFieldGrid(QWidget* area) {
    area->setObjectName(QStringLiteral("Fields"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel* MovementWindow::addRow(QGridLayout* grid, const QString& caption,
                               const std::vector<QWidget*>& widgets) {
    // rowCount() gives the next free row, so each call appends below the rows already there.
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    auto* line = new QHBoxLayout;
    bool grows = false;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        // A widget counts as wide when its width is not fixed and it is not a button. For example,
        // a fixed 80-pixel box gets stretch 0, and a lookup list gets stretch 1.
        const bool wide =
            widget->minimumWidth() != widget->maximumWidth() && !qobject_cast<QPushButton*>(widget);
        line->addWidget(widget, wide ? 1 : 0);
        grows = grows || wide;
    }
    // When no widget is wide, the trailing stretch keeps the fixed boxes packed to the left.
    if (!grows)
        line->addStretch(1);
    grid->addLayout(line, row, 1);
    // widgets must not be empty. A null first widget leaves the label without a buddy.
    label->setBuddy(widgets.front());
    captionBoxesInLine(widgets);
    tabInOrder(widgets);
    return label;
}

QWidget* MovementWindow::buildRecordButtons() {
    auto* panel = new Panel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    ButtonColumn buttons(panel, new QVBoxLayout(panel));
    btnNovo = buttons.add("btnNovo", QStringLiteral("Novo"));
    btnAlterar = buttons.add("btnAlterar", QStringLiteral("Alterar"));
    btnSalvar = buttons.add("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = buttons.add("btnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = buttons.add("btnExcluir", QStringLiteral("Excluir"));
    btnConsultar = buttons.add("btnConsultar", QStringLiteral("Consultar"));
    btnSair = buttons.add("btnSair", QStringLiteral("Sair"));
    buttons.end();
    using W = MovementWindow;
    connectHandler(btnNovo, &QPushButton::clicked, this, &W::btnNovoClick);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &W::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnExcluir, &QPushButton::clicked, this, &W::btnExcluirClick);
    connectHandler(btnConsultar, &QPushButton::clicked, this, &W::btnConsultarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    return panel;
}

// ---- states

void MovementWindow::setDataControlsEnabled(bool enabled) {
    for (QWidget* control : dataControls_) control->setEnabled(enabled);
}

void MovementWindow::setRecordButtonsBrowsing(bool rowChangeable) {
    for (QPushButton* button : {btnNovo, btnConsultar, btnSair}) button->setEnabled(true);
    btnAlterar->setEnabled(rowChangeable);
    btnExcluir->setEnabled(rowChangeable);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
}

void MovementWindow::setRecordButtonsEditing() {
    for (QPushButton* button : {btnNovo, btnAlterar, btnExcluir, btnConsultar, btnSair})
        button->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
}

bool MovementWindow::editing() const {
    // Edit and Insert both count, so a new row being entered is treated like a stored row being
    // changed.
    const DatasetState state = editor_->dataset().State();
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

bool MovementWindow::rowChangeable() const {
    const ClientDataset& movimentos = editor_->dataset();
    return movimentos.Active() && !movimentos.IsEmpty();
}

// ---- Alterar, Cancelar, Excluir, Sair

void MovementWindow::btnAlterarClick() {
    // The row check comes first, so an empty or closed dataset never reaches generatedElsewhere().
    if (!rowChangeable())
        return;
    if (editor_->generatedElsewhere()) {
        showInformation(kGeradaPorOutraRotina);
        return;
    }
    // The editor puts the row in edit before editar() switches the window's controls.
    editor_->alterar();
    editar();
}

void MovementWindow::btnCancelarClick() {
    // Runs before cancelar(), so no box writes into the row while the row is being reverted.
    discardTyping();
    editor_->cancelar();
    navegar();
}

void MovementWindow::btnExcluirClick() {
    if (!rowChangeable())
        return;
    // The right is checked before the origin and before the question, so a user without it is
    // never asked to confirm.
    if (!rights::readSignedInUser().mayDelete()) {
        showInformation(semDireito_);
        return;
    }
    if (editor_->generatedElsewhere()) {
        showInformation(kGeradaPorOutraRotina);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    // Focus leaves the bound boxes before the delete, so no box is left bound to a row being
    // removed.
    moveFocusToSink();
    editor_->excluir();
    afterDelete();
    navegar();
}

void MovementWindow::btnSairClick() {
    close();
}
