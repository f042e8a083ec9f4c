/*
 * Lists stock movements of one type, ENTRADA or SAIDA depending on ModoConsultaMovimentacoes, in a
 * read-only grid. The list can be narrowed by product, supplier, client and a date period.
 * FormShow opens the shared datasets, fills in the current month and runs a first search.
 * btnBuscarClick rebuilds the SQL from the fixed base plus the conditions in force and reopens the
 * window's own TBMovimentacao. On close, entregarMovimentacao moves DM->TBMOVIMENTACAO to the
 * grid's current row, so code reading that shared dataset afterwards finds the chosen movement.
 */
#include "stock/UConsultaMovimentacoes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ModeVariables.h"
#include "core/Periods.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

// The key of the result, the lookup key into the cost-centre dataset, and the field read from the
// chosen product, supplier or client.
const QString kCodigo = QStringLiteral("CODIGO");
// The mask of both date boxes; holdsDate asks this mask whether a box's text is blank.
const QString kDateMask = QStringLiteral("!99/99/0000;1;_");
// The registered name of the print filter window; it is used both to enable the button and to
// create the window.
const QString kFiltroMovimentacoes = QStringLiteral("TFFiltroMovimentacoes");

// The select list, joins and type condition of the consult; the conditions
// the window adds follow, then the order.
QStringList consultaMovimentacoes() {
    // The base always ends with the type condition, so every condition appended after it starts
    // with "and", and the order clause comes last.
    return {
        QStringLiteral("select TMOVIMENTACAO.CODIGO, TPRODUTO.DESCRICAO as produto,"),
        QStringLiteral(" TMOVIMENTACAO.QUANTIDADE, TMOVIMENTACAO.PRECO_TOTAL,"),
        QStringLiteral(" TMOVIMENTACAO.DATA, TMOVIMENTACAO.NOTA_COMPRA,"),
        QStringLiteral(" TMOVIMENTACAO.CENTRO_CUSTO, TMOVIMENTACAO.HORARIO,"),
        QStringLiteral(" TFORNECEDOR.DESCRICAO as fornecedor, TCLIENTE.NOME"),
        QStringLiteral("from TMOVIMENTACAO"),
        QStringLiteral("left join TFORNECEDOR on TFORNECEDOR.CODIGO = TMOVIMENTACAO.FORNECEDOR"),
        QStringLiteral("left join TCLIENTE on TCLIENTE.CODIGO = TMOVIMENTACAO.CLIENTE"),
        QStringLiteral("left join TPRODUTO on TPRODUTO.CODIGO = TMOVIMENTACAO.PRODUTO"),
        QStringLiteral("where TMOVIMENTACAO.TIPO = :tipo")};
}

// PRODUTO and FORNECEDOR stand for the select's aliases produto and fornecedor, and NOME is the
// client's name from TCLIENTE.
std::vector<FieldDef> resultFields() {
    auto field = [](const char* name, FieldType type, int size = 0) {
        FieldDef def;
        def.name = QString::fromLatin1(name);
        def.type = type;
        def.size = size;
        return def;
    };
    std::vector<FieldDef> fields{
        field("CODIGO", FieldType::Integer),
        field("PRODUTO", FieldType::String, 50),
        field("QUANTIDADE", FieldType::Float),
        field("PRECO_TOTAL", FieldType::Float),
        field("DATA", FieldType::Date),
        field("FORNECEDOR", FieldType::String, 50),
        field("NOME", FieldType::String, 50),
        field("NOTA_COMPRA", FieldType::String, 50),
        field("CENTRO_CUSTO", FieldType::Integer),
        field("HORARIO", FieldType::Time),
    };
    // The indexes follow the list above: 0 is CODIGO and 3 is PRECO_TOTAL. Reordering the list
    // changes which fields become the key and the currency field.
    fields[0].key = true;
    fields[3].currency = true;
    // A lookup field that is not in the select: the row's CENTRO_CUSTO is matched against CODIGO
    // in DM->TBCENTRO to show its DESCRICAO. FormShow opens TBCENTRO for this.
    FieldDef centro = field("centro_de_custo", FieldType::String, 50);
    centro.lookup = true;
    centro.lookupDataset = DM->TBCENTRO;
    centro.keyFields = QStringLiteral("CENTRO_CUSTO");
    centro.lookupKeyFields = kCodigo;
    centro.lookupResultField = QStringLiteral("DESCRICAO");
    fields.push_back(centro);
    return fields;
}

// A column and the widest text it usually holds, which sets its width.
struct GridColumn {
    const char* field;
    const char* title;
    const char* sample;
};

// The order here is the grid's column order. Each width is the sample text's pixel width plus 12.
const GridColumn kColumns[] = {
    {"CODIGO", "CÓD", "0000000"},
    {"NOTA_COMPRA", "N° NOTA", "NF-e 000.000.000 SÉRIE 1"},
    {"PRODUTO", "PRODUTO", "PARAFUSO SEXTAVADO AÇO INOX 304 M12"},
    {"QUANTIDADE", "QTD.", "000.000,000"},
    {"PRECO_TOTAL", "VALOR TOTAL", "R$ 999.999.999,99"},
    {"DATA", "DATA", "00/00/00000"},
    {"HORARIO", "HORÁRIO", "00:00:000"},
    {"FORNECEDOR", "FORNECEDOR", "METALÚRGICA SÃO JOSÉ DOS CAMPOS IND"},
    {"NOME", "CLIENTE", "MARIA APARECIDA DOS SANTOS OLIVEIRA"},
    {"centro_de_custo", "CENTRO DE CUSTO", "PRODUÇÃO - LINHA DE MONTAGEM"},
};

// A box with nothing typed counts as empty, so a period filter needs both dates typed.
bool holdsDate(const Edit& box) {
    return !box.editMask().isBlank(box.Text());
}

}  // namespace

TFConsultaMovimentacoes::TFConsultaMovimentacoes(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FConsultaMovimentacoes"));
    setWindowTitle(QStringLiteral("Consulta de Movimentações"));
    // The window owns its own result dataset, which is separate from DM->TBMOVIMENTACAO; on close,
    // only the chosen code is carried over to the shared one.
    TBMovimentacao = new ClientDataset(this);
    TBMovimentacao->setObjectName(QStringLiteral("TBMovimentacao"));
    TBMovimentacao->setConnection(DM->SQLConnection1.get());
    TBMovimentacao->setKeyFields(kCodigo);
    TBMovimentacao->setFieldDefs(resultFields());
    DSMovimentacao = new DataSource(TBMovimentacao, this);
    DSMovimentacao->setObjectName(QStringLiteral("DSMovimentacao"));
    buildWindow();
    connectHandlers();
    // The shortcuts refer to buttons that buildWindow creates, so they must come after it.
    addHiddenShortcut(QStringLiteral("Buscar1"), QKeySequence(Qt::Key_F5), btnBuscar);
    addHiddenShortcut(QStringLiteral("Imprimir1"), QKeySequence(Qt::CTRL | Qt::Key_P), btnImprimir);
}

TFConsultaMovimentacoes::~TFConsultaMovimentacoes() = default;

Form* TFConsultaMovimentacoes::formVariable() const {
    return FConsultaMovimentacoes;
}

// ---- layout

void TFConsultaMovimentacoes::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildChoices());
    layout->addWidget(buildPeriod());
    // buildGrid creates DBGrid1, so it must run before the grid is added to the layout.
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    focusSink();
    resize(1000, 560);
}

QWidget* TFConsultaMovimentacoes::buildChoices() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each entry writes the box it creates into the member it points to. The boxes are laid out
    // from left to right as product, supplier and client, with the caption in row 0 and the box in
    // row 1.
    const struct {
        DatasetChoiceList** box;
        const char* name;
        const char* caption;
        DataSource* list;
        const char* column;
    } choices[] = {
        {&CBProduto, "CBProduto", "PRODUTO", DM->DSPRODUTOS, "DESCRICAO"},
        {&CBFornecedor, "CBFornecedor", "FORNECEDOR", DM->DSFORNECEDOR, "DESCRICAO"},
        {&CBCliente, "CBCliente", "CLIENTE", DM->DSCLIENTE, "NOME"},
    };
    int column = 0;
    for (const auto& choice : choices) {
        auto* box = new DatasetChoiceList(area);
        box->setObjectName(QString::fromLatin1(choice.name));
        box->setCharCase(CharCase::Upper);
        box->setList(choice.list, QString::fromLatin1(choice.column));
        grid->addWidget(new QLabel(QString::fromUtf8(choice.caption), area), 0, column);
        grid->addWidget(box, 1, column);
        grid->setColumnStretch(column++, 1);
        *choice.box = box;
    }
    return area;
}

QWidget* TFConsultaMovimentacoes::buildPeriod() {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    txtDataInicial = new Edit(area);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    txtDataFinal = new Edit(area);
    txtDataFinal->setObjectName(QStringLiteral("txtDataFinal"));
    for (Edit* date : {txtDataInicial, txtDataFinal}) {
        date->setEditMask(kDateMask);
        // Sized to a sample date plus 16 pixels of margin for the frame.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            16);
    }
    btnBuscar = makeButton(area, "btnBuscar", QStringLiteral("Buscar (F5)"));
    btnImprimir = makeButton(area, "btnImprimir", QStringLiteral("Imprimir (Ctrl + P)"));
    btnSair = makeButton(area, "btnSair", QStringLiteral("Sair"));
    row->addWidget(new QLabel(QStringLiteral("PERÍODO DE "), area));
    row->addWidget(txtDataInicial);
    row->addWidget(new QLabel(QStringLiteral(" À "), area));
    row->addWidget(txtDataFinal);
    row->addSpacing(12);
    for (QPushButton* button : {btnBuscar, btnImprimir, btnSair}) row->addWidget(button);
    row->addStretch(1);
    return area;
}

void TFConsultaMovimentacoes::buildGrid() {
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSMovimentacao);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    const QFontMetrics metrics = DBGrid1->fontMetrics();
    for (const GridColumn& column : kColumns)
        DBGrid1->addColumn(QString::fromLatin1(column.field), QString::fromUtf8(column.title),
                           metrics.horizontalAdvance(QString::fromUtf8(column.sample)) + 12);
}

// ---- keyboard and handlers

void TFConsultaMovimentacoes::connectHandlers() {
    using W = TFConsultaMovimentacoes;
    // The handlers use members that buildWindow creates, so this must run after it.
    connectHandler(btnBuscar, &QPushButton::clicked, this, &W::btnBuscarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &W::DBGrid1DblClick);
    // Enter in a choice moves on and searches.
    for (DatasetChoiceList* choice : {CBProduto, CBFornecedor, CBCliente}) {
        // Returning true consumes the Enter key, and any other key is left to the box. Focus moves
        // on before the search runs.
        choice->OnKeyDown = [this, choice](QKeyEvent& key) {
            if (!isEnterKey(key))
                return false;
            choice->behaviour().moveFocus(true);
            btnBuscarClick();
            return true;
        };
    }
    // Enter or Down in the last date searches, then moves on.
    txtDataFinal->OnKeyDown = [this](QKeyEvent& key) {
        // In this box the order is reversed: the search runs first and focus moves afterwards.
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnBuscarClick();
        txtDataFinal->behaviour().moveFocus(true);
        return true;
    };
}

void TFConsultaMovimentacoes::FormShow() {
    aplicar_cor();
    // Opens the datasets behind the three choice lists, the cost-centre lookup and the hand-over
    // on close.
    for (ClientDataset* dataset :
         {DM->TBPRODUTOS, DM->TBFORNECEDOR, DM->TBCLIENTE, DM->TBCENTRO, DM->TBMOVIMENTACAO})
        openIfClosed(*dataset);
    const PeriodTexts mes = periodoMes(Clock::today());
    txtDataInicial->setText(mes.inicial);
    txtDataFinal->setText(mes.final);
    // Printing is offered only when the filter window is registered, because btnImprimirClick
    // creates it by name.
    btnImprimir->setEnabled(menuWindowRegistered(kFiltroMovimentacoes));
    CBProduto->setFocus(Qt::OtherFocusReason);
    // The window opens already showing the current month's movements for the mode's type.
    btnBuscarClick();
}

// A choice whose text names a row adds its condition; a text that names none
// adds nothing and says nothing.
std::vector<TFConsultaMovimentacoes::Condicao> TFConsultaMovimentacoes::condicoes() const {
    const struct {
        DatasetChoiceList* choice;
        ClientDataset* dataset;
        const char* condition;
        const char* parameter;
    } choices[] = {
        {CBProduto, DM->TBPRODUTOS, "and TMOVIMENTACAO.PRODUTO = :produto", "produto"},
        {CBFornecedor, DM->TBFORNECEDOR, "and TMOVIMENTACAO.FORNECEDOR = :fornecedor",
         "fornecedor"},
        {CBCliente, DM->TBCLIENTE, "and TMOVIMENTACAO.CLIENTE = :cliente", "cliente"},
    };
    std::vector<Condicao> result;
    for (const auto& choice : choices) {
        // The code comes from the paired dataset's current row, so each pair must be the dataset
        // behind the list set up in buildChoices. Matching ignores case, so "parafuso" finds
        // PARAFUSO.
        if (choice.choice->locate(choice.choice->Text(), Qt::CaseInsensitive))
            result.push_back({QString::fromLatin1(choice.condition),
                              QString::fromLatin1(choice.parameter),
                              choice.dataset->FieldByName(kCodigo).Value()});
    }
    return result;
}

void TFConsultaMovimentacoes::btnBuscarClick() {
    // Closed before the command text and parameters change, then reopened at the end with the new
    // ones.
    TBMovimentacao->Close();
    QStringList sql = consultaMovimentacoes();
    const std::vector<Condicao> escolhas = condicoes();
    for (const Condicao& condicao : escolhas) sql << condicao.sql;
    // The period applies only when both dates are filled; one date alone filters nothing. Example:
    // a product chosen and both dates filled give the base, "and TMOVIMENTACAO.PRODUTO =
    // :produto", the between clause and then the order clause.
    const bool periodo = holdsDate(*txtDataInicial) && holdsDate(*txtDataFinal);
    QDate inicial;
    QDate final;
    if (periodo) {
        inicial = StrToDate(txtDataInicial->Text());
        final = StrToDate(txtDataFinal->Text());
        sql << QStringLiteral("and TMOVIMENTACAO.DATA between :datainicial and :datafinal");
    }
    sql << QStringLiteral("order by TMOVIMENTACAO.DATA");
    TBMovimentacao->setCommandText(sql.join(QLatin1Char('\n')));
    // Parameters are set only after setCommandText, since they are named in that text.
    TBMovimentacao->ParamByName(QStringLiteral("tipo"))
        .setAsString(ModoConsultaMovimentacoes ? QStringLiteral("ENTRADA")
                                               : QStringLiteral("SAIDA"));
    for (const Condicao& condicao : escolhas)
        TBMovimentacao->ParamByName(condicao.parametro).setValue(condicao.valor);
    if (periodo) {
        TBMovimentacao->ParamByName(QStringLiteral("datainicial")).setAsDate(inicial);
        TBMovimentacao->ParamByName(QStringLiteral("datafinal")).setAsDate(final);
    }
    TBMovimentacao->Open();
}

void TFConsultaMovimentacoes::btnImprimirClick() {
    // The filter is created through the registry by name, and its title is replaced before it is
    // shown modally.
    Form& filtro = createMenuWindow(kFiltroMovimentacoes, this);
    filtro.setWindowTitle(QStringLiteral("Relatório de Movimentações no Estoque"));
    showModal(filtro);
}

void TFConsultaMovimentacoes::btnSairClick() {
    close();
}

// A double-click, like Sair, only closes the window; the row under the cursor is then handed over
// by FormClose.
void TFConsultaMovimentacoes::DBGrid1DblClick() {
    close();
}

void TFConsultaMovimentacoes::FormClose() {
    entregarMovimentacao();
}

// DM->TBMOVIMENTACAO stands on the grid's current row; a row stored by
// another desktop after the rows were loaded is read in first.
void TFConsultaMovimentacoes::entregarMovimentacao() {
    // Nothing is handed over when no search opened or when the search found no rows.
    if (!TBMovimentacao->Active() || TBMovimentacao->IsEmpty())
        return;
    const QVariant codigo = TBMovimentacao->FieldByName(kCodigo).Value();
    ClientDataset& movimentos = *DM->TBMOVIMENTACAO;
    openIfClosed(movimentos);
    // A movement that DM->TBMOVIMENTACAO has not loaded is fetched with RefreshRecord and then
    // located again. If that fetch fails, the shared dataset stays on whatever row it was on.
    if (!movimentos.Locate(kCodigo, codigo) && movimentos.RefreshRecord(codigo))
        movimentos.Locate(kCodigo, codigo);
}
