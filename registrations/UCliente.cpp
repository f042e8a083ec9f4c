/*
 * Builds the client registration window. clienteConfig fills the shared settings: the default kind
 * of person, the search and order by name, the delete checks across related tables and the picker
 * hand-back. The constructor lays out the data boxes, the photo, the kind-of-person group and the
 * grid columns. The credit in use is a parameterised sum over TCONTREC; atualizar_credito
 * recomputes it after each record button, after navigator clicks, on show and when the record page
 * appears. A typed number that matches no name locates the client with that code, and the print
 * button previews the TFImpressaoCliente report.
 */
#include "registrations/UCliente.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CodeRules.h"
#include "core/ModeVariables.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "registrations/RegistrationFields.h"
#include "registrations/UImpressaoCliente.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kNome = QStringLiteral("NOME");
// Money picture for the credit label: digits grouped by three, at least one integer digit and
// always two decimals.
const QString kPictureCredito = QStringLiteral("R$###,###,##0.00");

// Instalments in these states are not credit in use; any other state is.
const QStringList kEstadosSemCredito = {QStringLiteral("PAGO"),      QStringLiteral("Pago"),
                                        QStringLiteral("pago"),      QStringLiteral("CANCELADO"),
                                        QStringLiteral("Cancelado"), QStringLiteral("cancelado")};

RegistrationConfig clienteConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CLIENTE");
    config.caption = QStringLiteral("Cadastro de Clientes");
    // New rows start as FÍSICA, the first item of the kind-of-person radio group.
    config.defaults = [](ClientDataset& row) {
        row.FieldByName(QStringLiteral("TIPO_PESSOA")).setAsString(QStringLiteral("FÍSICA"));
    };
    config.orderColumn = kNome;
    config.searchColumn = kNome;
    config.searchCaption = QStringLiteral("NOME: ");
    config.searchBoxName = QStringLiteral("txtNome");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir clientes!");
    // Each entry pairs a caption with a table and that table's CLIENTE column. There are six
    // tables here: cheques, receivables, stock movements, promissory notes, quotes and sales.
    config.relationChecks = {
        {QStringLiteral(", Cheques"), QStringLiteral("TCHEQUE"), QStringLiteral("CLIENTE")},
        {QStringLiteral(", Contas à Receber(Parcelas)"), QStringLiteral("TCONTREC"),
         QStringLiteral("CLIENTE")},
        {QStringLiteral(", Movimentações no Estoque"), QStringLiteral("TMOVIMENTACAO"),
         QStringLiteral("CLIENTE")},
        {QStringLiteral(", Notas Promissórias"), QStringLiteral("TNOTA_PROMISSORIA"),
         QStringLiteral("CLIENTE")},
        {QStringLiteral(", Orçamentos"), QStringLiteral("TORCAMENTO"), QStringLiteral("CLIENTE")},
        {QStringLiteral(", Vendas"), QStringLiteral("TVENDAS"), QStringLiteral("CLIENTE")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este cliente pois ele está lista em vendas e movimentações!");
    config.printButton = true;
    // As a picker, the code is written to CodigoClienteSelecionado when the window closes, not at
    // the moment a row is picked.
    config.pickerFlag = &ModoPesquisa;
    config.pickedCode = &CodigoClienteSelecionado;
    config.storeCodeOnPick = false;
    config.storeCodeOnClose = true;
    return config;
}

// The six ESTADO placeholders are filled in order from kEstadosSemCredito by atualizar_credito, so
// the number of placeholders and the number of list entries must stay equal. SUM over no matching
// rows yields NULL.
QString creditoUsadoSql() {
    return QStringLiteral(
        "SELECT SUM(TCONTREC.VALOR) FROM TCONTREC\n"
        "WHERE TCONTREC.ESTADO <> :ESTADO1\n"
        "AND TCONTREC.ESTADO <> :ESTADO2\n"
        "AND TCONTREC.ESTADO <> :ESTADO3\n"
        "AND TCONTREC.ESTADO <> :ESTADO4\n"
        "AND TCONTREC.ESTADO <> :ESTADO5\n"
        "AND TCONTREC.ESTADO <> :ESTADO6\n"
        "AND TCONTREC.CLIENTE = :CLIENTE");
}

// The client's phone fields carry no mask of their own; the window's phone
// boxes type them on the phone mask, with the blank rules.
void usePhoneMask(ClientDataset& clientes) {
    const QStringList phones = {QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE2"),
                                QStringLiteral("CELULAR")};
    // The definitions are copied, the three phone fields get the mask, and the list is written
    // back. When the dataset is already open, the live fields receive the mask directly as well.
    std::vector<FieldDef> defs = clientes.FieldDefs();
    for (FieldDef& def : defs)
        if (phones.contains(def.name))
            def.editMask = schema::kPhoneMask;
    clientes.setFieldDefs(std::move(defs));
    if (clientes.Active())
        for (const QString& phone : phones)
            clientes.FieldByName(phone).setEditMask(schema::kPhoneMask);
}

}  // namespace

TFCliente::TFCliente(QWidget* owner)
    : RegistrationWindow(owner, clienteConfig()),
      QCreditoUsado(std::make_unique<Query>(*DM->SQLConnection1)) {
    setObjectName(QStringLiteral("FCliente"));
    QCreditoUsado->setSQL(creditoUsadoSql());
    // txtNome is another name for the base window's search box; the grid's Backspace handler and
    // recordPageShown use it.
    txtNome = txtBusca;
    // This runs before layOutFields, so the phone fields already carry the mask when their boxes
    // are created.
    usePhoneMask(dataset());
    layOutFields();
    // NOME, not the disabled code box, is the first field.
    setFirstField(DBEdit2);

    DBGrid1->addColumn(kCodigo, QStringLiteral("CÓDIGO"), 70);
    DBGrid1->addColumn(kNome, kNome, 300);
    DBGrid1->addColumn(QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 220);
    DBGrid1->addColumn(QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE1"), 120);
    DBGrid1->addColumn(QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120);
    // The grid's earlier key handler is captured and chained. Backspace moves focus to the search
    // box and consumes the key; every other key goes to the captured handler.
    const auto enterInGrid = DBGrid1->OnKeyDown;
    DBGrid1->OnKeyDown = [this, enterInGrid](QKeyEvent& key) {
        if (key.key() == Qt::Key_Backspace) {
            txtNome->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return enterInGrid(key);
    };

    connectHandler(btnImprimir, &QPushButton::clicked, this, &TFCliente::btnImprimirClick);
    btnImprimir->setToolTip(QStringLiteral("Tecla de Atalho: F8"));
    // Moving through records with the navigator refreshes the credit for the new current client.
    connectHandler(DBNavigator1, &DBNavigator::clicked, this, &TFCliente::atualizar_credito);
}

TFCliente::~TFCliente() = default;

// Three columns of captioned boxes in Enter order, top to bottom then left to
// right, the photo and the kind of person beside them and the observation below.
void TFCliente::layOutFields() {
    // Column 1 first gets no minimum width and no stretch. The loop below then sets columns 0 to 2
    // to stretch 1 with a 200-pixel minimum, so those settings win.
    QGridLayout& grid = *fieldsLayout();
    grid.setColumnMinimumWidth(1, 0);
    grid.setColumnStretch(1, 0);
    grid.setHorizontalSpacing(12);

    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(kNome);
    DBEdit3 = makeEdit(QStringLiteral("ENDERECO"));
    DBEdit4 = makeEdit(QStringLiteral("CPF"));
    DBEdit4->setBlankRule(BlankRule::Cpf);
    DBEdit5 = makeEdit(QStringLiteral("RG"));
    DBEdit6 = makeEdit(QStringLiteral("BAIRRO"));
    DBEdit7 = makeEdit(QStringLiteral("CIDADE"));
    DBComboBox1 = makeUFList(fieldsArea(), dataSource(), "DBComboBox1");
    // The UF list is registered as a data control like the boxes that makeEdit creates.
    addDataControl(DBComboBox1);
    DBEdit8 = makeEdit(QStringLiteral("CEP"));
    DBEdit9 = makeEdit(QStringLiteral("DATANASC"));
    DBEdit9->setBlankRule(BlankRule::BirthDate);
    DBEdit10 = makeEdit(QStringLiteral("EMAIL"), CharCase::Normal);
    DBEdit11 = makeEdit(QStringLiteral("EMAILCOMUNICADOR"), CharCase::Normal);
    DBEdit12 = makeEdit(QStringLiteral("TELEFONE1"));
    DBEdit13 = makeEdit(QStringLiteral("TELEFONE2"));
    DBEdit14 = makeEdit(QStringLiteral("CELULAR"));
    // All three phone boxes share the phone blank rule, matching the mask that usePhoneMask set.
    for (DBEdit* phone : {DBEdit12, DBEdit13, DBEdit14}) phone->setBlankRule(BlankRule::Phone);
    DBEdit15 = makeEdit(QStringLiteral("CNPJ"));
    DBEdit16 = makeEdit(QStringLiteral("INSCESTADUAL"));
    DBEdit17 = makeEdit(QStringLiteral("NOME_PAI"));
    DBEdit18 = makeEdit(QStringLiteral("NOME_MAE"));
    DBEdit19 = makeEdit(QStringLiteral("ENDERECO_PROFISSIONAL"));
    DBEdit20 = makeEdit(QStringLiteral("RENDA"));
    DBEdit21 = makeEdit(QStringLiteral("LIMITE_CREDITO"));

    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"), 60);

    // The group writes TIPO_PESSOA, taking its items FÍSICA and JURÍDICA in two columns.
    DBRadioGroup1 = new DBRadioGroup(fieldsArea());
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(QStringLiteral("TIPO DE PESSOA"));
    DBRadioGroup1->setItems({QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(dataSource());
    DBRadioGroup1->setDataField(QStringLiteral("TIPO_PESSOA"));
    addDataControl(DBRadioGroup1);

    DBImage1 = new DBImage(fieldsArea());
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setDataSource(dataSource());
    DBImage1->setDataField(QStringLiteral("FOTO"));
    DBImage1->setFixedSize(170, 190);
    DBImage1->setFrameShape(QFrame::Box);
    // Always enabled, so that the photo shows in its colours while browsing;
    // a click changes it only while editing.
    DBImage1->installEventFilter(this);

    // The label is not bound to the data; only atualizar_credito changes its text.
    lblCreditoUsado = new QLabel(QStringLiteral("R$0,00"), fieldsArea());
    lblCreditoUsado->setObjectName(QStringLiteral("lblCreditoUsado"));
    QFont bold = lblCreditoUsado->font();
    bold.setBold(true);
    lblCreditoUsado->setFont(bold);

    // Three columns of eight cells each. The last cell of the third column is null, so the loop
    // skips it.
    const struct {
        const char* caption;
        QWidget* box;
    } columns[3][8] = {
        {{"CÓDIGO", DBEdit1},
         {"NOME", DBEdit2},
         {"ENDEREÇO", DBEdit3},
         {"CPF", DBEdit4},
         {"RG", DBEdit5},
         {"BAIRRO", DBEdit6},
         {"CIDADE", DBEdit7},
         {"UF", DBComboBox1}},
        {{"CEP", DBEdit8},
         {"DATA NASCIMENTO", DBEdit9},
         {"EMAIL 1", DBEdit10},
         {"EMAIL 2", DBEdit11},
         {"TELEFONE 1", DBEdit12},
         {"TELEFONE 2", DBEdit13},
         {"CELULAR", DBEdit14},
         {"CNPJ", DBEdit15}},
        {{"INSCRIÇÃO ESTADUAL", DBEdit16},
         {"NOME DO PAI", DBEdit17},
         {"NOME DA MÃE", DBEdit18},
         {"ENDEREÇO PROFISSIONAL", DBEdit19},
         {"RENDA", DBEdit20},
         {"LIMITE DE CRÉDITO", DBEdit21},
         {"CRÉDITO USADO", lblCreditoUsado},
         {nullptr, nullptr}},
    };
    // The first index is the grid column and the second is the row. For example, DBEdit9 sits at
    // columns[1][1] and lands at row 1, column 1.
    for (int column = 0; column < 3; ++column) {
        grid.setColumnStretch(column, 1);
        grid.setColumnMinimumWidth(column, 200);
        for (int row = 0; row < 8; ++row) {
            const auto& cell = columns[column][row];
            if (cell.box)
                addFieldCell(grid, QString::fromUtf8(cell.caption), cell.box, row, column);
        }
    }
    // The observation memo takes row 8, below all eight field rows, and spans the three field
    // columns.
    addFieldCell(grid, QStringLiteral("OBSERVAÇÃO"), DBMemo1, 8, 0, 3);

    auto* photo = new QVBoxLayout;
    photo->setSpacing(1);
    photo->addWidget(new QLabel(QStringLiteral("FOTO"), fieldsArea()));
    photo->addWidget(DBImage1);
    photo->addSpacing(8);
    photo->addWidget(DBRadioGroup1);
    photo->addStretch(1);
    // The photo stack sits in column 3 and spans rows 0 to 8, beside the fields and the memo.
    grid.addLayout(photo, 0, 3, 9, 1);
}

Form* TFCliente::formVariable() const {
    return FCliente;
}

// The global qualifier reaches the free IsNumeric function instead of recursing into this static
// member.
bool TFCliente::IsNumeric(const QString& text) {
    return ::IsNumeric(text);
}

void TFCliente::atualizar_credito() {
    // The query is closed first so its parameters can be set again before reopening.
    QCreditoUsado->Close();
    // ESTADO1 to ESTADO6 receive the list in order; for example, ESTADO1 is PAGO and ESTADO4 is
    // CANCELADO.
    for (int i = 0; i < kEstadosSemCredito.size(); ++i)
        QCreditoUsado->ParamByName(QStringLiteral("ESTADO%1").arg(i + 1))
            .setAsString(kEstadosSemCredito.at(i));
    QCreditoUsado->ParamByName(QStringLiteral("CLIENTE")).setAsInteger(currentCode());
    QCreditoUsado->Open();
    // A result without rows shows as 0.
    const double sum = QCreditoUsado->IsEmpty()
                           ? 0.0
                           : QCreditoUsado->FieldByName(QStringLiteral("SUM")).AsFloat();
    lblCreditoUsado->setText(FormatFloat(kPictureCredito, sum));
}

// Each button override runs the base action first, so the credit refresh reads the record that is
// current afterwards.
void TFCliente::btnNovoClick() {
    RegistrationWindow::btnNovoClick();
    atualizar_credito();
}

void TFCliente::btnAlterarClick() {
    RegistrationWindow::btnAlterarClick();
    atualizar_credito();
}

void TFCliente::btnSalvarClick() {
    RegistrationWindow::btnSalvarClick();
    atualizar_credito();
}

void TFCliente::btnCancelarClick() {
    RegistrationWindow::btnCancelarClick();
    atualizar_credito();
}

void TFCliente::btnExcluirClick() {
    RegistrationWindow::btnExcluirClick();
    atualizar_credito();
}

void TFCliente::searchTextChanged(const QString& text) {
    RegistrationWindow::searchTextChanged(text);
    // The base filter by name runs first. Code lookup happens only when the text is non-empty, the
    // filter found no rows and every character is a digit.
    if (text.isEmpty() || !dataset().IsEmpty() || !IsNumeric(text))
        return;
    switchFilterOff();
    bool isCode = false;
    // For example, typing 123 with no name matching turns the filter off and moves to code 123 if
    // it exists. A digit string too long for qint64 fails the conversion, so nothing is located,
    // although the filter is still off.
    const qint64 code = text.toLongLong(&isCode);
    if (isCode)
        dataset().Locate(kCodigo, code);
}

void TFCliente::FormShow() {
    RegistrationWindow::FormShow();
    // The credit is refreshed only when page 0 is the one on show.
    if (PageControl1->currentIndex() == 0)
        atualizar_credito();
}

void TFCliente::recordPageShown() {
    // The code is read before the search box is cleared and the filter is switched off, then
    // located again, so the same client stays current. A code of 0 skips the locate.
    const qint64 code = currentCode();
    txtNome->clear();
    switchFilterOff();
    if (code != 0)
        dataset().Locate(kCodigo, code);
    atualizar_credito();
}

void TFCliente::DBImage1Click() {
    // An enabled Novo button means browsing, so the click is ignored. Only bitmap files are
    // offered, and a cancelled dialog leaves the photo as it was.
    if (btnNovo->isEnabled())
        return;
    const std::optional<QString> file =
        chooseOpenFile(this, QStringLiteral("Foto"), QStringLiteral("Bitmaps (*.bmp *.BMP)"));
    if (file)
        DBImage1->loadFromFile(*file);
}

bool TFCliente::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release on the photo is consumed and routed through runHandler to DBImage1Click;
    // every other event goes to the base filter.
    if (watched == DBImage1 && event->type() == QEvent::MouseButtonRelease) {
        runHandler([this] { DBImage1Click(); });
        return true;
    }
    return RegistrationWindow::eventFilter(watched, event);
}

void TFCliente::btnImprimirClick() {
    // A new report window, owned by this window, is created on every click.
    FImpressaoCliente = new TFImpressaoCliente(this);
    ClientDataset& clientes = *FImpressaoCliente->TBCliente;
    // Closing and reopening the client dataset makes the preview read the current data.
    clientes.Close();
    clientes.Open();
    FImpressaoCliente->QuickRep1->Preview();
}
