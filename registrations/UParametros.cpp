/*
 * Builds the system-parameter window on the data module's TBPARAMETROS dataset. It has a record
 * page with the boxes, the navigator and the buttons, and a search page whose grid shares the same
 * data source, so both pages always show the same current row. navegar and editar switch the
 * boxes, the buttons and the search tab between browsing and editing. Salvar posts the row and
 * applies it to the database. A code that another row already has is refused with its own message,
 * and the typed row is put back in editing.
 */
#include "registrations/UParametros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"

namespace {

// These indices follow the order in which the constructor adds the tabs.
constexpr int kRecordPage = 0;
constexpr int kSearchPage = 1;
const QString kCodigo = QStringLiteral("CODIGO");

// The count is taken from the database and not from the loaded rows, so codes stored from other
// desktops count too.
bool parametroCadastrado(qint64 codigo) {
    return Query::scalarInt(
               *DM->SQLConnection1,
               QStringLiteral("select count(*) from TPARAMETROS where CODIGO = :codigo"),
               {{QStringLiteral("codigo"), codigo}}) > 0;
}

// For code 7 this gives "Já existe um parâmetro com o código 7! Informe outro código."
QString codeTakenMessage(qint64 codigo) {
    return QStringLiteral("Já existe um parâmetro com o código %1! Informe outro código.")
        .arg(codigo);
}

}  // namespace

TFParametros::TFParametros(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FParametros"));
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildRecordPage();
    TabSheet2 = buildSearchPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Cadastro de Parâmetros"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Consulta de Parâmetros"));
    layout->addWidget(PageControl1);
    setMinimumWidth(780);
    focusSink();

    connectHandler(SpeedButton1, &QPushButton::clicked, this, &TFParametros::SpeedButton1Click);
    connectHandler(btnAlterar, &QPushButton::clicked, this, &TFParametros::btnAlterarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &TFParametros::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &TFParametros::btnCancelarClick);
    connectHandler(btnConsultar, &QPushButton::clicked, this, &TFParametros::btnConsultarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFParametros::btnSairClick);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &TFParametros::DBGrid1DblClick);
    // Enter in the list acts as a double-click and is consumed. Any other key returns false and is
    // left to the grid.
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key))
            return false;
        runHandler([this] { DBGrid1DblClick(); });
        return true;
    };
    // The window starts in the browsing state: boxes disabled and Salvar and Cancelar off.
    navegar();
}

Form* TFParametros::formVariable() const {
    return FParametros;
}

QWidget* TFParametros::buildRecordPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* columns = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(1, 320);
    fields->setColumnStretch(1, 1);
    DBEdit1 = new DBEdit(page);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(DM->DSPARAMETROS);
    DBEdit1->setDataField(QStringLiteral("CODIGO"));
    DBEdit1->setMaximumWidth(90);
    DBEdit2 = new DBEdit(page);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(DM->DSPARAMETROS);
    DBEdit2->setDataField(QStringLiteral("DESCRICAO"));
    DBMemo1 = new DBMemo(page);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(DM->DSPARAMETROS);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setMinimumHeight(110);
    // The label is the box's buddy, so the label's shortcut moves focus to its box.
    auto addRow = [&](const QString& caption, QWidget* box, int row, Qt::Alignment alignment) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(box);
        fields->addWidget(label, row, 0, alignment);
        fields->addWidget(box, row, 1);
    };
    addRow(QStringLiteral("CÓDIGO"), DBEdit1, 0, {});
    addRow(QStringLiteral("VALOR DO PARÂMETRO"), DBEdit2, 1, {});
    addRow(QStringLiteral("DESCRIÇÃO DO PARÂMETRO"), DBMemo1, 2, Qt::AlignTop);
    left->addLayout(fields);
    left->addStretch(1);
    DBNavigator1 = new DBNavigator(page);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DM->DSPARAMETROS);
    left->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    columns->addLayout(left, 1);

    auto* panel = new Panel(page);
    panel->setObjectName(QStringLiteral("Panel1"));
    ButtonColumn buttons(panel, new QVBoxLayout(panel));
    SpeedButton1 = buttons.add("SpeedButton1", QStringLiteral("Novo"));
    btnAlterar = buttons.add("btnAlterar", QStringLiteral("Alterar"));
    btnSalvar = buttons.add("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = buttons.add("btnCancelar", QStringLiteral("Cancelar"));
    btnConsultar = buttons.add("btnConsultar", QStringLiteral("Consultar"));
    btnSair = buttons.add("btnSair", QStringLiteral("Sair"));
    buttons.end();
    columns->addWidget(panel);
    return page;
}

QWidget* TFParametros::buildSearchPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(page);
    DBGrid1 = new DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DM->DSPARAMETROS);
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓD"), 60);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 160);
    DBGrid1->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("OBSERVAÇÃO"), 500);
    layout->addWidget(DBGrid1);
    return page;
}

// ---- states

void TFParametros::navegar() {
    // While browsing, no box takes typing. Changes start only through Novo or Alterar.
    for (QWidget* box : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
                         static_cast<QWidget*>(DBMemo1)})
        box->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(btnAlterar),
                             static_cast<QWidget*>(btnConsultar), static_cast<QWidget*>(btnSair),
                             static_cast<QWidget*>(DBNavigator1)})
        control->setEnabled(true);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    PageControl1->setTabEnabled(kSearchPage, true);
}

// Novo is disabled too while a row is edited, and the list cannot be reached:
// a row left half-edited is never posted without being stored.
void TFParametros::editar() {
    // The code is typed only for a new row. An existing row keeps its key.
    const bool inserting = DM->TBPARAMETROS->State() == DatasetState::Insert;
    DBEdit1->setEnabled(inserting);
    DBEdit2->setEnabled(true);
    DBMemo1->setEnabled(true);
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(btnAlterar),
                             static_cast<QWidget*>(btnConsultar), static_cast<QWidget*>(btnSair),
                             static_cast<QWidget*>(DBNavigator1)})
        control->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnCancelar->setEnabled(true);
    PageControl1->setTabEnabled(kSearchPage, false);
    // Focus goes to the value, the box that is typed in both when inserting and when changing.
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

// ---- operations

void TFParametros::FormShow() {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    // Closing before opening reads the rows again on each show, so changes made elsewhere since
    // the last show appear.
    parametros.Close();
    parametros.Open();
    navegar();
}

void TFParametros::SpeedButton1Click() {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    // Novo also works on a closed dataset, which is opened first.
    if (!parametros.Active())
        parametros.Open();
    parametros.Insert();
    editar();
}

void TFParametros::btnAlterarClick() {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    // There is nothing to change on a closed or empty dataset.
    if (!parametros.Active() || parametros.IsEmpty())
        return;
    parametros.Edit();
    editar();
}

// A new row whose code another row has is refused before anything is stored:
// the person keeps the typed row in editing and changes its code.
void TFParametros::refuseTakenCode() {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    // A changed row is not checked, because its code cannot be typed. A new row with no code is
    // left to the database.
    const Field& codigo = parametros.FieldByName(kCodigo);
    if (parametros.State() == DatasetState::Insert && !codigo.IsNull() &&
        parametroCadastrado(codigo.AsInteger()))
        throw DatabaseError(codeTakenMessage(codigo.AsInteger()));
}

void TFParametros::btnSalvarClick() {
    moveFocusToSink();
    ClientDataset& parametros = *DM->TBPARAMETROS;
    // The check throws before Post, so the row stays in Insert with everything typed.
    refuseTakenCode();
    const bool inserting = parametros.State() == DatasetState::Insert;
    // The values are taken before Post, because after a refused ApplyUpdates the row no longer
    // holds them. They are kept in the order code, description, observation that insertTyped
    // reads.
    const QVariantList typed = {parametros.FieldByName(kCodigo).Value(),
                                parametros.FieldByName(QStringLiteral("DESCRICAO")).Value(),
                                parametros.FieldByName(QStringLiteral("OBSERVACAO")).Value()};
    parametros.Post();
    try {
        parametros.ApplyUpdates(0);
    } catch (const DatabaseError& error) {
        // The refused row is back to what the database holds; a new row whose
        // code another desktop took at the same moment is typed in again.
        if (inserting && error.isDuplicateKey()) {
            // For example, code 7 typed while another desktop stored 7: a new Insert is filled
            // with 7 and the typed texts, the boxes are back in editing, and the message names
            // code 7.
            insertTyped(typed);
            throw DatabaseError(codeTakenMessage(typed.front().toLongLong()));
        }
        // Any other failure returns the window to browsing and passes the same error on.
        navegar();
        throw;
    }
    navegar();
}

// Insert puts the dataset in Insert state, so editar enables the code box again for the person to
// change it.
void TFParametros::insertTyped(const QVariantList& typed) {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    parametros.Insert();
    parametros.FieldByName(kCodigo).setValue(typed.at(0));
    parametros.FieldByName(QStringLiteral("DESCRICAO")).setValue(typed.at(1));
    parametros.FieldByName(QStringLiteral("OBSERVACAO")).setValue(typed.at(2));
    editar();
}

void TFParametros::btnCancelarClick() {
    // Typing still pending in a box is dropped before the row is cancelled.
    discardTyping();
    DM->TBPARAMETROS->Cancel();
    navegar();
}

// btnConsultar is disabled while editing, so this switch happens only from browsing.
void TFParametros::btnConsultarClick() {
    PageControl1->setCurrentIndex(kSearchPage);
}

void TFParametros::btnSairClick() {
    close();
}

// The grid moves the shared dataset, so the chosen row is already current when the record page
// shows.
void TFParametros::DBGrid1DblClick() {
    PageControl1->setCurrentIndex(kRecordPage);
}
