/*
 * Edits the TIMOBILIZADO equipment through a RegistrationWindow, with the rows listed in a grid
 * below. A second panel edits the single TBADM_IMOB row of figures through DSADM_IMOB.
 * atualizar_adm derives the figures from the sum of CUSTO_EQUIP and the typed useful life, return
 * rate and average turnover. Saving or deleting equipment rewrites each item's PORCENTAGEM, and
 * btnSalvar2 stores the figures with the fixed costs. FormShow opens the figures row and puts it
 * in editing; FormClose saves it and then cancels whatever edit is left.
 */
#include "finance/UImobilizado.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "finance/CustosFixos.h"
#include "finance/LarguraCaixas.h"
#include "platform/data/ApplyKeepingTyped.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kTotalImobilizado = QStringLiteral("TOTAL_IMOBILIZADO");
const QString kVidaUtil = QStringLiteral("VIDA_UTIL");
const QString kDepreciacao = QStringLiteral("DEPRECIACO");
const QString kInvestimento = QStringLiteral("INVESTIMENTO");
const QString kTaxaRetorno = QStringLiteral("TAXA_RETORNO");
const QString kRetorno = QStringLiteral("RETORNO");
const QString kFaturamentoMedio = QStringLiteral("FATURAMENTO_MEDIO");
const QString kMargemLucro = QStringLiteral("MARGEM_LUCRO_IDEAL");
// The figures' one row.
constexpr qint64 kCodigoAdministracao = 1;
constexpr double kCem = 100;
// Pairs of caption and box in a row of the figures' panel.
constexpr int kFiguresPerRow = 4;
// How the percentages of the figures show (they are stored unrounded).
const QString kFormatoPorcentagem = QStringLiteral("#0.00");

Connection& banco() {
    return *DM->SQLConnection1;
}

ClientDataset& administracao() {
    return *DM->TBADM_IMOB;
}

double somaImobilizado() {
    return Query::scalarFloat(
        banco(), QStringLiteral("SELECT SUM(TIMOBILIZADO.CUSTO_EQUIP) FROM TIMOBILIZADO"));
}

struct CustoEquipamento {
    qint64 codigo;
    double custo;
};

// The rows are read fully into a vector, so the query is already finished when
// gravarPorcentagemEquipamento starts writing.
std::vector<CustoEquipamento> custosEquipamentos() {
    Query query(banco());
    query.setSQL(
        QStringLiteral("SELECT TIMOBILIZADO.CODIGO, TIMOBILIZADO.CUSTO_EQUIP"
                       " FROM TIMOBILIZADO ORDER BY DESCRICAO"));
    query.Open();
    std::vector<CustoEquipamento> custos;
    for (; !query.Eof(); query.Next())
        custos.push_back({query.FieldByName(kCodigo).AsInteger(),
                          query.FieldByName(QStringLiteral("CUSTO_EQUIP")).AsFloat()});
    return custos;
}

void gravarPorcentagemEquipamento(qint64 codigo, double porcentagem) {
    Query query(banco());
    query.setSQL(
        QStringLiteral("UPDATE TIMOBILIZADO SET PORCENTAGEM = :porcentagem"
                       " WHERE CODIGO = :codigo"));
    query.ParamByName(QStringLiteral("porcentagem")).setValue(porcentagem);
    query.ParamByName(kCodigo).setValue(codigo);
    query.ExecSQL();
}

void gravarPorcentagensEquipamentos() {
    runOperation(banco(), [] {
        // The sum and the updates run in one operation, so every share is measured against the
        // same total. porcentagemDe turns each cost and that common sum into the item's share.
        const double soma = somaImobilizado();
        for (const CustoEquipamento& equipamento : custosEquipamentos())
            gravarPorcentagemEquipamento(equipamento.codigo,
                                         porcentagemDe(equipamento.custo, soma));
    });
}

void lerEquipamentosDeNovo() {
    ClientDataset& equipamentos = *DM->TBIMOBILIZADO;
    // The list is refreshed only while browsing, so a row that is being typed is left alone.
    if (equipamentos.Active() && equipamentos.State() == DatasetState::Browse)
        equipamentos.Refresh();
}

// The figures' row of a new database; one another desktop made first is read.
void criarAdministracao() {
    ClientDataset& adm = administracao();
    try {
        adm.Append();
        // The row gets the fixed code kCodigoAdministracao, which editarAdministracao later
        // locates.
        adm.FieldByName(kCodigo).setAsInteger(kCodigoAdministracao);
        adm.Post();
        adm.ApplyUpdates(0);
    } catch (const DatabaseError& error) {
        // The failed append is cancelled first. Any error other than a duplicate key is then
        // rethrown.
        if (adm.State() != DatasetState::Browse)
            adm.Cancel();
        if (!error.isDuplicateKey())
            throw;
        adm.Refresh();
    }
}

RegistrationConfig imobilizadoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("IMOBILIZADO");
    config.caption = QStringLiteral("Cadastro do Imobilizado");
    config.orderColumn = QStringLiteral("DESCRICAO");
    config.searchPage = false;
    config.successMessage = false;
    return config;
}

}  // namespace

TFImobilizado::TFImobilizado(QWidget* owner) : RegistrationWindow(owner, imobilizadoConfig()) {
    setObjectName(QStringLiteral("FImobilizado"));
    layOutFields();
    layOutEquipment();
    layOutFigures();
    connectFigureHandlers();
}

Form* TFImobilizado::formVariable() const {
    return FImobilizado;
}

// ---- layout

void TFImobilizado::layOutFields() {
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), kCodigo, CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));
    DBEdit3 =
        addEdit("DBEdit3", QStringLiteral("CUSTO EQUIPAMENTO"), QStringLiteral("CUSTO_EQUIP"));
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("PORC (%)"), QStringLiteral("PORCENTAGEM"));
    // Code, cost and share get the value width; the description keeps its default width.
    for (DBEdit* box : {DBEdit1, DBEdit3, DBEdit4}) setWidthInCharacters(box, larguras::kValor);
    setFirstField(DBEdit2);
    // Neither a search window nor a navigator: the equipment is listed below.
    btnConsultar->hide();
    DBNavigator1->hide();
}

void TFImobilizado::layOutEquipment() {
    DBGrid2 = addRowsList({
        {"CODIGO", "CÓDIGO", "000000"},
        {"DESCRICAO", "DESCRIÇÃO", "CENTRO DE USINAGEM VERTICAL CNC COM QUARTO EIXO E TROCADOR"},
        {"CUSTO_EQUIP", "CUSTO EQUIPAMENTO", "R$ 1.234.567,00"},
        {"PORCENTAGEM", "PORC (%)", "100,00"},
    });
}

// Shown below the list, so that the useful life, the return rate and the
// average turnover can be typed.
void TFImobilizado::layOutFigures() {
    Panel2 = new Panel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* grid = new QGridLayout(Panel2);
    // Each entry holds the address of a member, so the loop below sets the eight figure boxes in
    // this order.
    const struct {
        DBEdit** box;
        const char* name;
        const char* caption;
        const QString& column;
    } figures[] = {
        {&txtTotalImobilizado, "txtTotalImobilizado", "TOTAL IMOBILIZADO", kTotalImobilizado},
        {&txtVidaUtil, "txtVidaUtil", "VIDA ÚTIL(MESES)", kVidaUtil},
        {&txtDepreciacao, "txtDepreciacao", "DEPRECIAÇÃO", kDepreciacao},
        {&txtInvestimento, "txtInvestimento", "INVESTIMENTO", kInvestimento},
        {&txtTaxaRetorno, "txtTaxaRetorno", "TAXA RETORNO(%)", kTaxaRetorno},
        {&txtRetorno, "txtRetorno", "RETORNO", kRetorno},
        {&txtFaturamentoMedio, "txtFaturamentoMedio", "FATUR. MÉDIO", kFaturamentoMedio},
        {&txtMargemLucro, "txtMargemLucro", "MARG. LUCR (%)", kMargemLucro},
    };
    int index = 0;
    for (const auto& figure : figures) {
        auto* box = new DBEdit(Panel2);
        box->setObjectName(QString::fromLatin1(figure.name));
        // These boxes are bound to DSADM_IMOB rather than to the window's own dataset, so they
        // edit the figures row.
        box->setDataSource(DM->DSADM_IMOB);
        box->setDataField(figure.column);
        setWidthInCharacters(box, larguras::kValor);
        auto* label = new QLabel(QString::fromUtf8(figure.caption), Panel2);
        label->setBuddy(box);
        // Example: index 5 (RETORNO) goes to row 5 / 4 = 1 and column (5 % 4) * 2 = 2 for its
        // caption and 3 for its box. The eight pairs fill columns 0 to 7 of two rows.
        const int row = index / kFiguresPerRow;
        const int column = (index % kFiguresPerRow) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        *figure.box = box;
        ++index;
    }
    btnSalvar2 = makeButton(Panel2, "btnSalvar2", QStringLiteral("Salvar"));
    // The button is placed in column 8, after the four pairs, and spans both rows.
    grid->addWidget(btnSalvar2, 0, kFiguresPerRow * 2, 2, 1);
    // Precondition: the window's layout() is a QVBoxLayout, because static_cast does not check.
    static_cast<QVBoxLayout*>(layout())->addWidget(Panel2);
}

void TFImobilizado::connectFigureHandlers() {
    // Leaving any figure box recomputes the derived figures, so they follow each value as it is
    // typed.
    for (DBEdit* box : {txtTotalImobilizado, txtVidaUtil, txtDepreciacao, txtInvestimento,
                        txtTaxaRetorno, txtRetorno, txtFaturamentoMedio, txtMargemLucro})
        box->OnExit = [this] { atualizar_adm(); };
    // Enter or Down in the last figure saves the figures. The same keys in DBEdit4 save the
    // equipment row.
    txtMargemLucro->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvar2->click();
        return true;
    };
    DBEdit4->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvar->click();
        return true;
    };
    connectHandler(btnSalvar2, &QPushButton::clicked, this, &TFImobilizado::btnSalvar2Click);
}

// ---- the figures

void TFImobilizado::atualizar_adm() {
    ClientDataset& adm = administracao();
    // The fields are written only while the row is being edited, so a browsed row keeps its stored
    // figures.
    if (adm.State() == DatasetState::Browse)
        return;
    const double total = somaImobilizado();
    adm.FieldByName(kTotalImobilizado).setAsFloat(total);
    const double vidaUtil = adm.FieldByName(kVidaUtil).AsFloat();
    // A useful life of zero or less leaves DEPRECIACO unchanged instead of dividing by it. For
    // example, a total of 120000 over 60 months gives 2000.
    if (vidaUtil > 0)
        adm.FieldByName(kDepreciacao).setAsFloat(total / vidaUtil);
    // INVESTIMENTO is always set to the same total as TOTAL_IMOBILIZADO.
    adm.FieldByName(kInvestimento).setAsFloat(total);
    // TAXA_RETORNO is a percentage: a rate of 12 on a total of 120000 gives a RETORNO of 14400.
    const double retorno = adm.FieldByName(kTaxaRetorno).AsFloat() / kCem * total;
    adm.FieldByName(kRetorno).setAsFloat(retorno);
    const double faturamento = adm.FieldByName(kFaturamentoMedio).AsFloat();
    if (faturamento > 0)
        adm.FieldByName(kMargemLucro).setAsFloat(retorno / faturamento * kCem);
}

void TFImobilizado::atualizar_porcentagem() {
    // Writes the shares first and then reloads the equipment list, which only refreshes while it
    // is browsing.
    gravarPorcentagensEquipamentos();
    lerEquipamentosDeNovo();
}

void TFImobilizado::editarAdministracao() {
    ClientDataset& adm = administracao();
    // Opens the figures on first use; an empty table gets its row from criarAdministracao.
    if (!adm.Active())
        adm.Open();
    if (adm.IsEmpty())
        criarAdministracao();
    for (const QString& porcentagem : {kTaxaRetorno, kMargemLucro})
        adm.FieldByName(porcentagem).setDisplayFormat(kFormatoPorcentagem);
    // Edit is called only from Browse, and only when row kCodigoAdministracao is found. A row that
    // is already in editing is left as it is.
    if (adm.State() == DatasetState::Browse && adm.Locate(kCodigo, kCodigoAdministracao))
        adm.Edit();
}

// The figures, the fixed cost "DEPRECIAÇÃO" and the shares of the fixed
// costs are stored together; the figures stay in editing after.
void TFImobilizado::btnSalvar2Click() {
    // Focus leaves the current figure box first, so its OnExit recomputation runs before the
    // values are read.
    moveFocusToSink();
    ClientDataset& adm = administracao();
    // A row that is back in Browse is put in editing again before anything is computed.
    if (adm.State() == DatasetState::Browse)
        editarAdministracao();
    atualizar_adm();
    // The value is read after atualizar_adm, so the fixed cost gets the newly derived
    // depreciation. The lambda captures the number, not the field.
    const double depreciacao = adm.FieldByName(kDepreciacao).AsFloat();
    applyKeepingTyped(adm, [depreciacao] {
        gravarCustoFixo(kCustoDepreciacao, depreciacao);
        atualizarPorcentagensCustosFixos();
    });
    lerCustosFixosDeNovo();
    adm.Edit();
}

// ---- equipment

void TFImobilizado::saveRow() {
    // The code is read before the store because the grid reload can move the cursor. The Locate
    // below puts the cursor back on the row.
    const qint64 codigo = currentCode();
    applyKeepingTyped(dataset(), [] { gravarPorcentagensEquipamentos(); });
    lerEquipamentosDeNovo();
    dataset().Locate(kCodigo, codigo);
    // The figures are recomputed after saving because TOTAL_IMOBILIZADO depends on the new cost.
    // They are written only while the figures row is being edited.
    atualizar_adm();
}

void TFImobilizado::btnExcluirClick() {
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    // Unlike in the fixed-cost window, a missing delete right is reported to the user here.
    if (!mayDelete()) {
        showInformation(kExcluirSomenteAdministrador);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    const qint64 codigo = currentCode();
    runOperation(banco(), [&] {
        // If the row is already gone, the shares are still rewritten.
        if (dataset().Locate(kCodigo, codigo))
            deleteCurrentRow();
        gravarPorcentagensEquipamentos();
    });
    lerEquipamentosDeNovo();
}

// ---- show and close

void TFImobilizado::FormShow() {
    RegistrationWindow::FormShow();
    // Each time the window shows, the figures are opened and put in editing, then recomputed from
    // the current equipment.
    editarAdministracao();
    atualizar_adm();
}

void TFImobilizado::FormClose() {
    RegistrationWindow::FormClose();
    ClientDataset& adm = administracao();
    try {
        // Closing stores the figures. If that throws, any pending edit is cancelled and the
        // exception passes on to the caller.
        btnSalvar2Click();
    } catch (...) {
        if (adm.State() != DatasetState::Browse)
            adm.Cancel();
        throw;
    }
    // btnSalvar2Click leaves the row in editing, so the edit is cancelled here once the store has
    // already been made.
    if (adm.State() != DatasetState::Browse)
        adm.Cancel();
}
