/*
 * Handles the personnel cost sheet. In each TPLANILHA_PESSOAL row, charges and a total are worked
 * from the forecast, transport voucher and food basket. While a row is edited, leaving a field
 * recomputes that row's figures. Saving or deleting recomputes every row in one database
 * operation, writes the sheet's sum into the salary fixed cost and renews the fixed costs' shares.
 * The sheet and the fixed costs are then read again. Showing the window recomputes every row, and
 * the employee is picked through the TFVendedor window and CodigoFuncionarioSelecionado.
 */
#include "finance/UPlanilhaPessoal.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "finance/CustosFixos.h"
#include "finance/LarguraCaixas.h"
#include "forms/MenuWindows.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kVendedor = QStringLiteral("VENDEDOR");
const QString kPrevisao = QStringLiteral("PREVISAO");
const QString kEncargos = QStringLiteral("ENCARGOS");
const QString kValeTransporte = QStringLiteral("VALE_TRANSPORTE");
const QString kCestaBasica = QStringLiteral("CESTA_BASICA");
const QString kTotal = QStringLiteral("TOTAL");

// Width of the employees' list, in characters.
constexpr int kListCharacters = 40;

// Every query of this file goes through the data module's SQLConnection1.
Connection& banco() {
    return *DM->SQLConnection1;
}

struct LinhaPlanilha {
    qint64 codigo;
    double previsao, encargos, valeTransporte, cestaBasica;
};

// Each row's stored amounts, ordered by NOME, read in one pass.
std::vector<LinhaPlanilha> linhasPlanilha() {
    Query query(banco());
    query.setSQL(
        QStringLiteral("SELECT CODIGO, PREVISAO, ENCARGOS, VALE_TRANSPORTE, CESTA_BASICA"
                       " FROM TPLANILHA_PESSOAL ORDER BY TPLANILHA_PESSOAL.NOME"));
    query.Open();
    std::vector<LinhaPlanilha> linhas;
    for (; !query.Eof(); query.Next())
        linhas.push_back(
            {query.FieldByName(kCodigo).AsInteger(), query.FieldByName(kPrevisao).AsFloat(),
             query.FieldByName(kEncargos).AsFloat(), query.FieldByName(kValeTransporte).AsFloat(),
             query.FieldByName(kCestaBasica).AsFloat()});
    return linhas;
}

// Charges are written only when worked out (NULL keeps the stored ones).
void gravarCustoLinha(qint64 codigo, const CustoPessoal& custo) {
    Query query(banco());
    query.setSQL(QStringLiteral(
        "UPDATE TPLANILHA_PESSOAL SET ENCARGOS = COALESCE(CAST(:encargos AS DOUBLE PRECISION),"
        " ENCARGOS), TOTAL = :total WHERE CODIGO = :codigo"));
    query.ParamByName(QStringLiteral("encargos"))
        .setValue(custo.encargosCalculados ? QVariant(custo.encargos) : QVariant());
    query.ParamByName(QStringLiteral("total")).setValue(custo.total);
    query.ParamByName(kCodigo).setValue(codigo);
    query.ExecSQL();
}

void recalcularPlanilha() {
    // The rate is read once and used for every row; each row passes its stored ENCARGOS, which is
    // kept when no charges are worked out.
    const double taxa = taxaEncargos();
    for (const LinhaPlanilha& l : linhasPlanilha())
        gravarCustoLinha(l.codigo, calcularCustoPessoal(l.previsao, l.encargos, l.valeTransporte,
                                                        l.cestaBasica, taxa));
}

double somaPlanilha() {
    return Query::scalarFloat(banco(), QStringLiteral("SELECT SUM(TOTAL) FROM TPLANILHA_PESSOAL"));
}

// What a save and a deletion move besides the row: every row, the salary
// fixed cost and the shares of the fixed costs.
void gravarCustosDaPlanilha() {
    // The order matters: the sum is read only after every TOTAL is rewritten, and the shares are
    // renewed only after the salary cost holds that sum.
    recalcularPlanilha();
    gravarCustoFixo(kCustoSalario, somaPlanilha());
    atualizarPorcentagensCustosFixos();
}

// The employee's name as stored now; no value when the code is not registered.
QVariant nomeFuncionario(const QVariant& codigo) {
    Query query(banco());
    query.setSQL(QStringLiteral("SELECT NOME FROM TVENDEDOR WHERE CODIGO = :codigo"));
    query.ParamByName(kCodigo).setValue(codigo);
    query.Open();
    if (query.IsEmpty())
        return {};
    return QVariant(query.FieldByName(QStringLiteral("NOME")).AsString());
}

void lerPlanilhaDeNovo() {
    ClientDataset& planilha = *DM->TBPESSOAL;
    // Refreshed only in Browse, so a row being inserted or edited is not thrown away.
    if (planilha.Active() && planilha.State() == DatasetState::Browse)
        planilha.Refresh();
}

RegistrationConfig planilhaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("PESSOAL");
    config.caption = QStringLiteral("Planilha de Pessoal");
    config.searchPage = false;
    config.successMessage = false;
    return config;
}

}  // namespace

TFPlanilhaPessoal::TFPlanilhaPessoal(QWidget* owner) : RegistrationWindow(owner, planilhaConfig()) {
    setObjectName(QStringLiteral("FPlanilhaPessoal"));
    layOutFields();
    layOutSheet();
    connectSheetHandlers();
}

Form* TFPlanilhaPessoal::formVariable() const {
    return FPlanilhaPessoal;
}

// ---- layout

void TFPlanilhaPessoal::layOutFields() {
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    DBEdit2 = makeEdit(kVendedor);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBLookupComboBox1 = makeLookup("DBLookupComboBox1", kVendedor, DM->DSVENDEDOR,
                                   QStringLiteral("NOME"), kListCharacters);
    btnFuncionario = makePickerButton(fieldsArea(), "btnFuncionario", QStringLiteral("Buscar"));
    btnFuncionario->setToolTip(QStringLiteral("Cadastro de Funcionários"));
    btnFuncionario->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addRow(QStringLiteral("FUNCIONÁRIO"), {DBEdit2, DBLookupComboBox1, btnFuncionario});
    addDataControl(btnFuncionario);
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("PREVISÃO"), kPrevisao);
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("ENCARGOS"), kEncargos);
    DBEdit5 = addEdit("DBEdit5", QStringLiteral("VALE TRANSP."), kValeTransporte);
    DBEdit6 = addEdit("DBEdit6", QStringLiteral("CESTA BÁSICA"), kCestaBasica);
    DBEdit7 = addEdit("DBEdit7", QStringLiteral("TOTAL"), kTotal);
    DBEdit8 = addEdit("DBEdit8", QStringLiteral("DATA PREV."), QStringLiteral("DATA_PREVISTA"));
    DBEdit9 = addEdit("DBEdit9", QStringLiteral("DATA PAG."), QStringLiteral("DATA_PAGAMENTO"));
    setWidthInCharacters(DBEdit2, larguras::kCodigo);
    for (DBEdit* box : {DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9})
        setWidthInCharacters(box, larguras::kValor);
    setFirstField(DBEdit1);
    // Neither a search window nor a navigator: the sheet is listed below.
    btnConsultar->hide();
    DBNavigator1->hide();
}

void TFPlanilhaPessoal::layOutSheet() {
    DBGrid2 = addRowsList({
        {"DESCRICAO", "DESCRIÇÃO", "OPERADOR DE MÁQUINAS CNC"},
        {"VENDEDOR", "FUNC.", "00000"},
        {"pessoal", "NOME DO  FUNCIONÁRIO", "MARIA APARECIDA DOS SANTOS"},
        {"PREVISAO", "PREVISÃO", "R$ 123.456,00"},
        {"ENCARGOS", "ENCARGOS", "R$ 123.456,00"},
        {"VALE_TRANSPORTE", "VALE TRANSP.", "R$ 12.345,00"},
        {"CESTA_BASICA", "CESTA BÁSICA", "R$ 12.345,00"},
        {"TOTAL", "TOTAL", "R$ 123.456,00"},
        {"DATA_PREVISTA", "DATA PREV.", "00/00/0000"},
        {"DATA_PAGAMENTO", "DATA PAG.", "00/00/0000"},
    });
}

void TFPlanilhaPessoal::connectSheetHandlers() {
    // Leaving PREVISAO or CESTA_BASICA works the charges and the total out. Only PREVISAO shows
    // kLanceEncargos when the charges cannot be worked out.
    DBEdit3->OnExit = [this] {
        if (editando() && !atualizar_total())
            showInformation(kLanceEncargos);
    };
    DBEdit6->OnExit = [this] {
        if (editando())
            atualizar_total();
    };
    // Leaving charges, transport or total keeps the charges as typed and only sums the total.
    for (DBEdit* box : {DBEdit4, DBEdit5, DBEdit7})
        box->OnExit = [this] {
            if (editando())
                totalizar();
        };
    // DATA_PAGAMENTO is the last field: Enter or Down saves the row.
    DBEdit9->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvar->click();
        return true;
    };
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };
    DBLookupComboBox1->behaviour().setKeyMoves(KeyMoves::DropDown);
    connectHandler(btnFuncionario, &QPushButton::clicked, this,
                   &TFPlanilhaPessoal::btnFuncionarioClick);
}

// ---- the figures of a row

bool TFPlanilhaPessoal::editando() const {
    return dataset().State() != DatasetState::Browse;
}

// When encargosCalculados is true, both ENCARGOS and TOTAL are written. When false, the typed
// ENCARGOS stays, TOTAL is still set, and false tells the PREVISAO handler to show its message.
bool TFPlanilhaPessoal::atualizar_total() {
    ClientDataset& linha = dataset();
    const CustoPessoal custo = calcularCustoPessoal(
        linha.FieldByName(kPrevisao).AsFloat(), linha.FieldByName(kEncargos).AsFloat(),
        linha.FieldByName(kValeTransporte).AsFloat(), linha.FieldByName(kCestaBasica).AsFloat(),
        taxaEncargos());
    if (custo.encargosCalculados)
        linha.FieldByName(kEncargos).setAsFloat(custo.encargos);
    linha.FieldByName(kTotal).setAsFloat(custo.total);
    return custo.encargosCalculados;
}

// A typed total is replaced by the sum of the four amounts.
void TFPlanilhaPessoal::totalizar() {
    ClientDataset& linha = dataset();
    double total = 0;
    for (const QString& amount : {kPrevisao, kEncargos, kValeTransporte, kCestaBasica})
        total += linha.FieldByName(amount).AsFloat();
    linha.FieldByName(kTotal).setAsFloat(total);
}

// Recomputes the rows only; the salary fixed cost and the shares are left as they are.
void TFPlanilhaPessoal::atualizar_todos() {
    runOperation(banco(), [] { recalcularPlanilha(); });
    lerPlanilhaDeNovo();
}

// ---- operations

void TFPlanilhaPessoal::saveRow() {
    // NOME is copied from TVENDEDOR and the total is summed before the post, so the stored row
    // carries both. The code is kept so Locate can return to the row after the two re-reads.
    ClientDataset& linha = dataset();
    const QVariant nome = nomeFuncionario(linha.FieldByName(kVendedor).Value());
    if (nome.isValid())
        linha.FieldByName(QStringLiteral("NOME")).setAsString(nome.toString());
    totalizar();
    const qint64 codigo = currentCode();
    applyKeepingTyped(linha, [] { gravarCustosDaPlanilha(); });
    lerPlanilhaDeNovo();
    lerCustosFixosDeNovo();
    linha.Locate(kCodigo, codigo);
}

// Nothing happens on a closed or empty dataset, then the right is checked, then the user confirms.
void TFPlanilhaPessoal::btnExcluirClick() {
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    if (!mayDelete()) {
        showInformation(kExcluirSomenteAdministrador);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    const qint64 codigo = currentCode();
    runOperation(banco(), [&] {
        // Located again inside the operation; a row that is already gone is not deleted, but the
        // costs are still recomputed.
        if (dataset().Locate(kCodigo, codigo))
            deleteCurrentRow();
        gravarCustosDaPlanilha();
    });
    lerPlanilhaDeNovo();
    lerCustosFixosDeNovo();
}

// The employee window is opened as it is, without choosing its picker mode;
// only a code it stored after this opening is taken.
void TFPlanilhaPessoal::btnFuncionarioClick() {
    // Reset to zero so a code left from an earlier pick is never taken; nothing is copied when no
    // code is stored or no row is being edited.
    CodigoFuncionarioSelecionado = 0;
    showModal(createMenuWindow(QStringLiteral("TFVendedor"), this));
    if (CodigoFuncionarioSelecionado <= 0 || !editando())
        return;
    dataset().FieldByName(kVendedor).setAsInteger(CodigoFuncionarioSelecionado);
    focusNextAfter(DBLookupComboBox1);
}

// ---- show

void TFPlanilhaPessoal::FormShow() {
    // The employees' table feeds the lookup list.
    if (!DM->TBVENDEDOR->Active())
        DM->TBVENDEDOR->Open();
    RegistrationWindow::FormShow();
    // Runs after the base show so the listed sheet carries recomputed figures.
    atualizar_todos();
}
