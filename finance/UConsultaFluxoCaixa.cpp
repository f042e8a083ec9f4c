/*
 * Builds the cash-flow consult: a day list fed by TBFluxoDiario and a movement list fed by
 * TBMovCaixa, which is tied to the day dataset through its master source. Each refresh reads the
 * period from the two date boxes, reopens both datasets for it, passes both to marcarValoresCaixa
 * and then sums the loaded day rows into the three total labels. The reversal handler takes back
 * one movement, refreshes, and puts the cursor back on the same day and movement or near them.
 * Printing hands the same period to the cash-flow report and previews it. The constructor builds
 * the widgets before connecting handlers and writing the default period, since both use the
 * buttons, pop-up item and boxes that buildTop and buildGrids create.
 */
#include "finance/UConsultaFluxoCaixa.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "finance/URelatorioFluxoDeCaixa.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

// Caption of the movement list's pop-up item; the button in the top row has its own caption,
// without the spaces around the slash.
const QString kEstornar = QStringLiteral("Estornar / Excluir Movimentação");
// Room a grid cell keeps beside its text.
constexpr int kCellPadding = 16;
// Each list keeps at least this height when the window is made smaller; spare height goes to the
// grids' area, the only stretched part of the window.
constexpr int kGridMinimumHeight = 260;
// The size it opens at: both lists whole on a desktop of 1366 × 768 and more.
constexpr int kLargura = 1340;
constexpr int kAltura = 640;

// A column wide enough for the sample in the grid's own font plus padding; e.g. a sample 120
// pixels wide gives a 136-pixel column.
int larguraDe(const DBGrid* grid, const QString& amostra) {
    return grid->fontMetrics().horizontalAdvance(amostra) + kCellPadding;
}

// Used for the section titles, the total captions and, with empty text, the three total values, so
// all of them share the bold font.
QLabel* titulo(const QString& texto, QWidget* parent) {
    auto* label = new QLabel(texto, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TFConsultaFluxoCaixa::TFConsultaFluxoCaixa(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FConsultaFluxoCaixa"));
    setWindowTitle(QStringLiteral("Consulta de Fluxo de Caixa"));
    TBFluxoDiario = new ClientDataset(this);
    TBFluxoDiario->setObjectName(QStringLiteral("TBFluxoDiario"));
    TBFluxoDiario->setConnection(DM->SQLConnection1.get());
    TBFluxoDiario->setKeyFields(QStringLiteral("CODIGO"));
    DSFluxoDiario = new DataSource(TBFluxoDiario, this);
    TBMovCaixa = new ClientDataset(this);
    TBMovCaixa->setObjectName(QStringLiteral("TBMovCaixa"));
    TBMovCaixa->setConnection(DM->SQLConnection1.get());
    TBMovCaixa->setKeyFields(QStringLiteral("CODIGO"));
    // The movement dataset's CAIXA_DIARIO is matched to CODIGO of the current day row, so moving
    // in the day list changes the movements shown; the tie is made before either dataset is
    // opened.
    TBMovCaixa->setMasterSource(DSFluxoDiario, QStringLiteral("CODIGO"),
                                QStringLiteral("CAIXA_DIARIO"));
    DSMovCaixa = new DataSource(TBMovCaixa, this);
    // The widgets must exist before handlers are connected to them and before the date boxes are
    // written below.
    buildWindow();
    connectHandlers();
    resize(kLargura, kAltura);
    // Written after buildWindow, which creates the boxes; FormShow's refresh reads whatever they
    // hold when the window is shown.
    txtDataInicial->setText(QStringLiteral("01/01/2000"));
    txtDataFinal->setText(QStringLiteral("31/12/2100"));
}

TFConsultaFluxoCaixa::~TFConsultaFluxoCaixa() = default;

Form* TFConsultaFluxoCaixa::formVariable() const {
    return FConsultaFluxoCaixa;
}

// ---- layout

void TFConsultaFluxoCaixa::buildWindow() {
    // Only the grids' area gets a stretch factor, so extra height goes to the lists while the top
    // row and totals keep their size.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    layout->addWidget(buildGrids(), 1);
    layout->addWidget(buildTotals());
    focusSink();
}

QWidget* TFConsultaFluxoCaixa::buildTop() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // The period boxes come from a shared helper; its two edits are kept as members and its row is
    // added to this one.
    const PeriodoBoxes periodo = criarPeriodoBoxes(area);
    txtDataInicial = periodo.txtDataInicial;
    txtDataFinal = periodo.txtDataFinal;
    row->addLayout(periodo.row);
    btnAtualizar = makeButton(area, "btnAtualizar", QStringLiteral("Atualizar (F5)"));
    btnImprimir = makeButton(area, "btnImprimir", QStringLiteral("Imprimir (Ctrl+P)"));
    btnExcluirMovimentacao =
        makeButton(area, "btnExcluirMovimentacao", QStringLiteral("Estornar/Excluir Movimentação"));
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    // Auto-default is turned off on each of the four, so none of them becomes the default button a
    // dialog presses on Enter.
    for (QPushButton* button : {btnAtualizar, btnImprimir, btnExcluirMovimentacao, btnSair}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    return area;
}

QWidget* TFConsultaFluxoCaixa::buildGrids() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new DBGrid(area);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSFluxoDiario);
    // One sample serves every money column, so ENTRADAS, SAÍDAS, SALDO DO DIA and VALOR are
    // equally wide.
    const QString dinheiro = QStringLiteral("R$ 999.999.999,99");
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"),
                       larguraDe(DBGrid1, QStringLiteral("00/00/00000")));
    DBGrid1->addColumn(QStringLiteral("VALOR_ENTRADAS"), QStringLiteral("ENTRADAS"),
                       larguraDe(DBGrid1, dinheiro));
    DBGrid1->addColumn(QStringLiteral("VALOR_SAIDAS"), QStringLiteral("SAÍDAS"),
                       larguraDe(DBGrid1, dinheiro));
    DBGrid1->addColumn(QStringLiteral("SALDO_DIA"), QStringLiteral("SALDO DO DIA"),
                       larguraDe(DBGrid1, dinheiro));
    DBGrid2 = new DBGrid(area);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DSMovCaixa);
    DBGrid2->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"),
                       larguraDe(DBGrid2, QStringLiteral("00/00/00000")));
    DBGrid2->addColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"),
                       larguraDe(DBGrid2, dinheiro));
    DBGrid2->addColumn(QStringLiteral("NOME_CONTA"), QStringLiteral("TIPO RECEIT./DESP."),
                       larguraDe(DBGrid2, QStringLiteral("MANUTENÇÃO DE MÁQUINAS E EQUIP")));
    DBGrid2->addColumn(QStringLiteral("NATUREZA"), QStringLiteral("NATUREZA"),
                       larguraDe(DBGrid2, QStringLiteral("DESPESA")));
    DBGrid2->addColumn(
        QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"),
        larguraDe(DBGrid2, QStringLiteral("PAGAMENTO DA NOTA FISCAL DE SERVIÇOS DE")));
    DBGrid2->addColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUMENTO"),
                       larguraDe(DBGrid2, QStringLiteral("NF 000000")));
    for (DBGrid* list : {DBGrid1, DBGrid2}) {
        list->setReadOnly(true);
        list->setRowSelect(true);
        list->setMinimumHeight(kGridMinimumHeight);
    }
    // The pop-up item is owned by the movement grid and shown through its actions context menu, so
    // a right click on a movement offers the reversal.
    EstornarExcluirMovimentacao1 = new QAction(kEstornar, DBGrid2);
    EstornarExcluirMovimentacao1->setObjectName(QStringLiteral("EstornarExcluirMovimentacao1"));
    DBGrid2->addAction(EstornarExcluirMovimentacao1);
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid->addWidget(titulo(QStringLiteral("CAIXA DIÁRIO"), area), 0, 0);
    grid->addWidget(titulo(QStringLiteral("MOVIMENTAÇÕES DO CAIXA DIÁRIO"), area), 0, 1);
    grid->addWidget(DBGrid1, 1, 0);
    grid->addWidget(DBGrid2, 1, 1);
    // Columns stretch 2 to 3: of 1000 spare pixels the day list gets 400 and the movement list
    // 600.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    return area;
}

QWidget* TFConsultaFluxoCaixa::buildTotals() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each entry pairs a caption with the member that receives the created value label, so one
    // loop both lays out and assigns txtEntrada, txtSaida and txtSaldo.
    const struct {
        const char* caption;
        const char* name;
        QLabel** value;
    } totais[] = {
        {"VALOR DAS ENTRADAS NO PERÍODO: ", "txtEntrada", &txtEntrada},
        {"VALOR DAS SAÍDAS NO PERÍODO: ", "txtSaida", &txtSaida},
        {"SALDO NO PERÍODO: ", "txtSaldo", &txtSaldo},
    };
    int row = 0;
    for (const auto& total : totais) {
        grid->addWidget(titulo(QString::fromUtf8(total.caption), area), row, 0);
        *total.value = titulo(QString(), area);
        (*total.value)->setObjectName(QString::fromLatin1(total.name));
        // row++ puts each total on its own grid row: 0, 1 and 2.
        grid->addWidget(*total.value, row++, 1);
    }
    // The empty third column takes the spare width, keeping captions and values packed to the
    // left.
    grid->setColumnStretch(2, 1);
    return area;
}

void TFConsultaFluxoCaixa::connectHandlers() {
    using W = TFConsultaFluxoCaixa;
    connectHandler(btnAtualizar, &QPushButton::clicked, this, &W::btnAtualizarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnExcluirMovimentacao, &QPushButton::clicked, this,
                   &W::btnExcluirMovimentacaoClick);
    // The pop-up item and the button share one handler, so both ask the same question and act on
    // the current movement.
    connectHandler(EstornarExcluirMovimentacao1, &QAction::triggered, this,
                   &W::btnExcluirMovimentacaoClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    // F5 only: the print button's Ctrl+P is its caption's, no key of the window.
    addHiddenShortcut(QStringLiteral("Atualizar1"), QKeySequence(Qt::Key_F5), btnAtualizar);
}

// ---- handlers

void TFConsultaFluxoCaixa::FormShow() {
    // Each showing reads the lists afresh, with whatever period the boxes hold at that moment.
    aplicar_cor();
    btnAtualizarClick();
}

// A box holding something else than a date or a blank stops here: the lists
// stay as they were.
void TFConsultaFluxoCaixa::btnAtualizarClick() {
    const PeriodoCaixa periodo = lerPeriodoCaixa(*txtDataInicial, *txtDataFinal);
    // The day rows are opened before the movements, whose dataset follows the current day row.
    abrirCaixaDiario(*TBFluxoDiario, periodo);
    abrirMovimentacoesCaixa(*TBMovCaixa, periodo);
    marcarValoresCaixa(*TBFluxoDiario, *TBMovCaixa);
    // Totals are written last, from the rows just loaded.
    escreverTotais();
}

// Sums entries and exits over every loaded day row, read by position through valueAt; e.g. days
// with entries 500 and 300 and exits 200 and 0 give 800, 200 and a balance of 600.
void TFConsultaFluxoCaixa::escreverTotais() {
    double entradas = 0;
    double saidas = 0;
    // Field positions are looked up once, outside the loop.
    const int entradasField = TBFluxoDiario->FieldByName(QStringLiteral("VALOR_ENTRADAS")).Index();
    const int saidasField = TBFluxoDiario->FieldByName(QStringLiteral("VALOR_SAIDAS")).Index();
    for (int row = 0; row < TBFluxoDiario->RecordCount(); ++row) {
        entradas += TBFluxoDiario->valueAt(row, entradasField).toDouble();
        saidas += TBFluxoDiario->valueAt(row, saidasField).toDouble();
    }
    txtEntrada->setText(FormatFloat(kMoneyPictureCaixa, entradas));
    txtSaida->setText(FormatFloat(kMoneyPictureCaixa, saidas));
    // The balance is entries minus exits and may be negative.
    txtSaldo->setText(FormatFloat(kMoneyPictureCaixa, entradas - saidas));
}

// The movement and its day row are read in the database, so a movement
// another desktop posted after this desktop loaded its rows is taken back too.
void TFConsultaFluxoCaixa::btnExcluirMovimentacaoClick() {
    // A No answer ends here; after it, a closed or empty movement list also ends without a change.
    if (!confirm(kExcluirMovimentacao))
        return;
    if (!TBMovCaixa->Active() || TBMovCaixa->IsEmpty())
        return;
    // Codes and row positions are taken before the refresh below reloads both datasets and loses
    // the cursor.
    const qint64 movimento = TBMovCaixa->FieldByName(QStringLiteral("CODIGO")).AsInteger();
    const qint64 dia = TBFluxoDiario->FieldByName(QStringLiteral("CODIGO")).AsInteger();
    const int linhaDia = TBFluxoDiario->RecNo();
    const int linhaMovimento = TBMovCaixa->RecNo();
    // Only a missing account stops with a message; any other outcome goes on to the refresh.
    if (estornarMovimentacao(movimento) == Estorno::ContaNaoEncontrada) {
        showInformation(kContaEstornoNaoEncontrada);
        return;
    }
    btnAtualizarClick();
    // The day and the movement next to the one taken back stay selected.
    TBFluxoDiario->LocateOrNear(QStringLiteral("CODIGO"), dia, linhaDia);
    TBMovCaixa->LocateOrNear(QStringLiteral("CODIGO"), movimento, linhaMovimento);
}

void TFConsultaFluxoCaixa::btnImprimirClick() {
    // The period is read the same way as a refresh; the report gets the parsed period and, besides
    // it, the two box texts as typed.
    const PeriodoCaixa periodo = lerPeriodoCaixa(*txtDataInicial, *txtDataFinal);
    TFRelatorioFluxoDeCaixa& relatorio = novoRelatorioFluxoDeCaixa(this);
    relatorio.abrir(periodo, txtDataInicial->Text(), txtDataFinal->Text());
    relatorio.QuickRep1->Preview();
}

void TFConsultaFluxoCaixa::btnSairClick() {
    close();
}
