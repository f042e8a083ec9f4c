/*
 * Builds the product registration window on the shared RegistrationWindow. It lays out record
 * fields with supplier, group and subgroup lookups, cost and price boxes that recompute one
 * another as they are left, labels with the stock's value, a photo read by its own query, a
 * floating tax-situation panel, the composition panel and a search page with an ordering group. A
 * save that changes the stock goes through salvarComMovimentacao, and cancelling a placeholder or
 * deleting a product also deletes its composition rows. Opened as a picker, the window leaves the
 * chosen code in CodigoProdutoSelecionado.
 */
#include "registrations/UProdutos.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/ModeVariables.h"
#include "core/ProductSearch.h"
#include "core/Rights.h"
#include "core/StockMovement.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Connection.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/PictureFile.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "registrations/UComposicaoProduto.h"
#include "registrations/UFornecedor.h"
#include "registrations/UGrupo.h"
#include "registrations/USubGrupo.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kEstoqueAtual = QStringLiteral("ESTOQUEATUAL");
const QString kPrecoCompra = QStringLiteral("PRECO_COMPRA");
const QString kPrecoVenda = QStringLiteral("PRECO_VENDA");
const QString kMargemLucro = QStringLiteral("MARGEM_LUCRO");
const QString kCustoMateria = QStringLiteral("CUSTO_EM_MATERIA");
const QString kCustoMaoObra = QStringLiteral("CUSTO_MAO_OBRA");
const QString kSituacao = QStringLiteral("SITUACAO_TRIBUTARIA");
// This is the FormatFloat mask of the two stock-value labels.
const QString kMoeda = QStringLiteral("R$###,###,##0.00");
// These indices follow the order of the tabs on the base window's PageControl1.
constexpr int kSearchPage = 1;
constexpr int kRecordPage = 0;
// 1024 × 1024 bytes. DBImage1Click asks for confirmation above this size.
constexpr double kUmMega = 1048576;
// Column of the list's description: wider while the window is maximised.
constexpr int kColunaDescricao = 1;

// The tax situations as the panel shows them and as they are stored.
const QStringList kSituacoesMostradas = {
    QStringLiteral("ISENÇÃO"), QStringLiteral("SUBSTITUIÇÃO TRIBUTÁRIA"),
    QStringLiteral("NÃO INCIDÊNCIA"), QStringLiteral("TRIBUTAÇÃO COM ICMS"),
    QStringLiteral("TRIBUTAÇÃO COM ISS")};
// This list is in the same order as kSituacoesMostradas: item i of the panel stores entry i here,
// and mostrarSituacao maps a stored text back to its index.
const QStringList kSituacoesGravadas = {
    QStringLiteral("Isenção"), QStringLiteral("Substituição Tributária"),
    QStringLiteral("Não incidência"), QStringLiteral("Tributação com ICMS"),
    QStringLiteral("Tributação com ISS")};

// "ORDENAR POR": the items and the column each orders by.
const QStringList kOrdens = {QStringLiteral("CÓDIGO"),        QStringLiteral("DESCRIÇÃO"),
                             QStringLiteral("REFERÊNCIA"),    QStringLiteral("POS. PRATELEIRA"),
                             QStringLiteral("ESTOQUE ATUAL"), QStringLiteral("PREÇO COMPRA"),
                             QStringLiteral("PREÇO VENDA"),   QStringLiteral("TAMANHO")};
// Entry i is the column ordered by item i of kOrdens, which RadioGroup2Click relies on.
const QStringList kColunasOrdem = {kCodigo,
                                   kDescricao,
                                   QStringLiteral("REFERENCIA"),
                                   QStringLiteral("POS_PRATELEIRA"),
                                   kEstoqueAtual,
                                   kPrecoCompra,
                                   kPrecoVenda,
                                   QStringLiteral("TAMANHO")};

// A value taken to two decimals the way the prices are: formatted with two
// decimals and read back (halves go away from zero).
double duasCasas(double value) {
    // For example, 10.456 formats as "10.46" and is read back as 10.46.
    return StrToFloat(FormatFloat(QStringLiteral("####.00"), value));
}

// DESCRICAO of parameter row 2 (the barcode switch); nothing without the row.
std::optional<QString> parametroCodigoBarras() {
    ClientDataset& parametros = *DM->TBPARAMETROS;
    if (!parametros.Active())
        parametros.Open();
    // Lookup gives a null value when no row has code 2, which becomes nullopt.
    const QVariant valor = parametros.Lookup(kCodigo, {2}, kDescricao);
    if (valor.isNull())
        return std::nullopt;
    return valor.toString();
}

RegistrationConfig produtosConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("PRODUTOS");
    config.caption = QStringLiteral("Cadastro de Produtos");
    // Run for each new product: the unit starts as "UN", and the barcode is filled from the code
    // only when parameter 2 reads "1".
    config.defaults = [](ClientDataset& produto) {
        produto.FieldByName(QStringLiteral("UNIDADE")).setAsString(QStringLiteral("UN"));
        if (parametroCodigoBarras() == QStringLiteral("1"))
            produto.FieldByName(QStringLiteral("CODIGOBARRAS"))
                .setAsString(TFProdutos::gerar_codbarras(produto.FieldByName(kCodigo).AsInteger()));
    };
    config.orderColumn = kDescricao;
    config.searchColumn = kDescricao;  // the window's own cascade replaces the plain search
    config.searchCaption = QStringLiteral("BUSCA: ");
    config.searchBoxName = QStringLiteral("txtDescricao");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir produtos!");
    config.relationChecks = {
        {QStringLiteral(", Itens de Vendas"), QStringLiteral("ITEN_VENDAS"),
         QStringLiteral("PRODUTO")},
        {QStringLiteral(", Itens de Compras"), QStringLiteral("ITEN_COMPRAS"),
         QStringLiteral("PRODUTO")},
        {QStringLiteral(", Itens de Orçamentos"), QStringLiteral("TITEN_ORCAMENTO"),
         QStringLiteral("PRODUTO")},
        {QStringLiteral(", Itens de Pedidos de Compras"), QStringLiteral("TITEN_PEDIDO_COMPRA"),
         QStringLiteral("PRODUTO")},
        {QStringLiteral(", Movimentações no Estoque"), QStringLiteral("TMOVIMENTACAO"),
         QStringLiteral("PRODUTO")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este produto pois ele está ligado a movimentações no sistema!");
    config.successMessage = false;
    // These pointers tie the base window to the shared picker flag and the shared picked code that
    // other windows read.
    config.pickerFlag = &ModoPesquisa;
    config.pickedCode = &CodigoProdutoSelecionado;
    return config;
}

QPushButton* smallButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& hint) {
    // This is the narrow "..." button placed after a box.
    QPushButton* button = makePickerButton(parent, name, caption);
    button->setToolTip(hint);
    button->setFixedWidth(30);
    return button;
}

}  // namespace

// ---- construction

TFProdutos::TFProdutos(QWidget* owner) : RegistrationWindow(owner, produtosConfig()) {
    setObjectName(QStringLiteral("FProdutos"));
    // The photo is not read through the product list. This one-row query, keyed by code, is
    // reopened by atualiza_total and after a photo is stored.
    TBFoto = new ClientDataset(this);
    TBFoto->setObjectName(QStringLiteral("TBFoto"));
    TBFoto->setConnection(DM->SQLConnection1.get());
    TBFoto->setCommandText(QStringLiteral("SELECT FOTO\nFROM TPRODUTO\nWHERE CODIGO = :codigo"));
    DSFoto = new DataSource(TBFoto, this);
    DSFoto->setObjectName(QStringLiteral("DSFoto"));

    buildRecordFields();
    buildTaxPanel();
    buildSearchPage();
    connectProductHandlers();

    btnNovo->setToolTip(QStringLiteral("Clique em F1 para cadastrar um novo produto"));
    btnAlterar->setToolTip(QStringLiteral("Clique em F2 para alterar o cadastro do produto"));
    btnSalvar->setToolTip(QStringLiteral("Clique em F5 para salvar"));
    btnCancelar->setToolTip(QStringLiteral("Clique em ESC para cancelar as alterações feitas"));
    btnExcluir->setToolTip(QStringLiteral("Clique SHIFT + DELETE para excluir o registro"));
    btnConsultar->setToolTip(QStringLiteral("Clique em F8 para consultar os produtos"));
    btnSair->setToolTip(QStringLiteral("Clique em F4 para sair"));
}

TFProdutos::~TFProdutos() = default;

Form* TFProdutos::formVariable() const {
    return FProdutos;
}

// The label goes in column column_ and the box in the next column. column names the dataset field.
DBEdit* TFProdutos::placeEdit(const char* name, const QString& column, const QString& caption,
                              int row, int column_) {
    DBEdit* box = makeEdit(column);
    box->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, fieldsArea());
    label->setBuddy(box);
    fieldsLayout()->addWidget(label, row, column_);
    fieldsLayout()->addWidget(box, row, column_ + 1);
    return box;
}

DBLookupComboBox* TFProdutos::makeLookup(const char* name, const QString& column,
                                         DataSource* list) {
    auto* lookup = new DBLookupComboBox(fieldsArea());
    lookup->setObjectName(QString::fromLatin1(name));
    lookup->setListSource(list);
    lookup->setKeyField(kCodigo);
    lookup->setListField(kDescricao);
    lookup->setDataSource(dataSource());
    lookup->setDataField(column);
    return lookup;
}

// The code box, the lookup and the button share one cell of the grid, with the lookup taking the
// spare width.
void TFProdutos::placeLookup(DBEdit* code, DBLookupComboBox* lookup, QPushButton* button,
                             const QString& caption, int row) {
    code->setMaximumWidth(70);
    lookup->setMinimumWidth(200);
    auto* line = new QHBoxLayout;
    line->addWidget(code);
    line->addWidget(lookup, 1);
    line->addWidget(button);
    fieldsLayout()->addWidget(makeCaption(caption, code, fieldsArea()), row, 0);
    fieldsLayout()->addLayout(line, row, 1);
    addDataControl(lookup);
    addDataControl(button);
}

void TFProdutos::buildRecordFields() {
    QWidget* area = fieldsArea();
    QGridLayout* grid = fieldsLayout();
    // Column 1 holds the left boxes, column 3 the right ones, and column 4 the photo.
    grid->setColumnMinimumWidth(1, 340);
    grid->setColumnMinimumWidth(3, 210);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(8);

    // Left: the record; built in the order Enter moves through the boxes.
    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaximumWidth(90);
    grid->addWidget(makeCaption(QStringLiteral("CÓDIGO"), DBEdit1, area), 0, 0);
    grid->addWidget(DBEdit1, 0, 1);

    DBEdit2 = makeEdit(QStringLiteral("CODIGOBARRAS"));
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    btnCodigoBarras =
        smallButton(area, "btnCodigoBarras", QStringLiteral("..."),
                    QStringLiteral("Recalcular código de barras de acordo com o CÓDIGO"));
    {
        auto* line = new QHBoxLayout;
        line->addWidget(DBEdit2, 1);
        line->addWidget(btnCodigoBarras);
        grid->addWidget(makeCaption(QStringLiteral("CÓDIGO DE BARRAS"), DBEdit2, area), 1, 0);
        grid->addLayout(line, 1, 1);
    }
    addDataControl(btnCodigoBarras);

    DBEdit3 =
        placeEdit("DBEdit3", QStringLiteral("REFERENCIA"), QStringLiteral("REFERÊNCIA"), 2, 0);

    DBComboBox1 = new DBComboBox(area);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setStyle(ComboStyle::DropDownList);
    DBComboBox1->setItems({QStringLiteral("UN"), QStringLiteral("FR"), QStringLiteral("CX"),
                           QStringLiteral("T"), QStringLiteral("KG"), QStringLiteral("MG"),
                           QStringLiteral("L"), QStringLiteral("ML")});
    DBComboBox1->behaviour().setKeyMoves(KeyMoves::EditBox);
    DBComboBox1->setDataSource(dataSource());
    DBComboBox1->setDataField(QStringLiteral("UNIDADE"));
    DBComboBox1->setMaximumWidth(90);
    grid->addWidget(makeCaption(QStringLiteral("UNIDADE"), DBComboBox1, area), 3, 0);
    grid->addWidget(DBComboBox1, 3, 1);
    addDataControl(DBComboBox1);

    DBEdit4 = placeEdit("DBEdit4", kDescricao, QStringLiteral("DESCRIÇÃO"), 4, 0);
    DBEdit5 = placeEdit("DBEdit5", kEstoqueAtual, QStringLiteral("ESTOQ. ATUAL"), 5, 0);
    DBEdit6 =
        placeEdit("DBEdit6", QStringLiteral("ESTOQUE_MINIMO"), QStringLiteral("ESTOQ. MÍN."), 6, 0);
    DBEdit7 =
        placeEdit("DBEdit7", QStringLiteral("ESTOQUE_MAXIMO"), QStringLiteral("ESTOQ. MÁX."), 7, 0);
    // The three stock boxes are kept to a narrow width.
    for (DBEdit* box : {DBEdit5, DBEdit6, DBEdit7}) box->setMaximumWidth(140);

    DBEdit8 = makeEdit(QStringLiteral("FORNECEDOR"));
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBLookupComboBox1 =
        makeLookup("DBLookupComboBox1", QStringLiteral("FORNECEDOR"), DM->DSFORNECEDOR);
    btnFornecedor = smallButton(area, "btnFornecedor", QStringLiteral("..."),
                                QStringLiteral("Consulta de Fornecedores"));
    placeLookup(DBEdit8, DBLookupComboBox1, btnFornecedor, QStringLiteral("FORNECEDOR"), 8);

    // Right: costs and prices.
    DBEdit9 = placeEdit("DBEdit9", kCustoMateria, QStringLiteral("CUSTO EM MATÉRIA"), 0, 2);
    DBEdit10 = placeEdit("DBEdit10", kCustoMaoObra, QStringLiteral("CUSTO MÃO OBRA"), 1, 2);
    DBEdit11 = placeEdit("DBEdit11", kPrecoCompra, QStringLiteral("PREÇO DE CUSTO"), 2, 2);
    DBEdit12 = placeEdit("DBEdit12", kMargemLucro, QStringLiteral("MARG.LUCR.%"), 3, 2);
    DBEdit13 = placeEdit("DBEdit13", kPrecoVenda, QStringLiteral("PREÇO DE VENDA"), 4, 2);

    DBEdit14 = placeEdit("DBEdit14", QStringLiteral("POS_PRATELEIRA"),
                         QStringLiteral("POSIÇÃO PRATELEIRA"), 9, 0);

    DBEdit15 = makeEdit(QStringLiteral("GRUPO"));
    DBEdit15->setObjectName(QStringLiteral("DBEdit15"));
    DBLookupComboBox2 = makeLookup("DBLookupComboBox2", QStringLiteral("GRUPO"), DM->DSGRUPO);
    btnGrupo =
        smallButton(area, "btnGrupo", QStringLiteral("..."), QStringLiteral("Consulta de Grupos"));
    placeLookup(DBEdit15, DBLookupComboBox2, btnGrupo, QStringLiteral("GRUPO"), 10);

    DBEdit16 = makeEdit(QStringLiteral("SUBGRUPO"));
    DBEdit16->setObjectName(QStringLiteral("DBEdit16"));
    DBLookupComboBox3 = makeLookup("DBLookupComboBox3", QStringLiteral("SUBGRUPO"), DM->DSSUBGRUPO);
    btnSubGrupo = smallButton(area, "btnSubGrupo", QStringLiteral("..."),
                              QStringLiteral("Consulta de Subgrupos"));
    placeLookup(DBEdit16, DBLookupComboBox3, btnSubGrupo, QStringLiteral("SUBGRUPO"), 11);

    DBEdit17 = placeEdit("DBEdit17", QStringLiteral("TAMANHO"), QStringLiteral("TAMANHO"), 5, 2);
    DBEdit18 = placeEdit("DBEdit18", QStringLiteral("COR"), QStringLiteral("COR"), 6, 2);
    DBEdit19 = placeEdit("DBEdit19", QStringLiteral("MODELO"), QStringLiteral("MODELO"), 7, 2);
    DBEdit20 = placeEdit("DBEdit20", QStringLiteral("ALIQUOTA"), QStringLiteral("ALÍQUOTA"), 8, 2);
    DBEdit21 = placeEdit("DBEdit21", QStringLiteral("ICMS"), QStringLiteral("ICMS"), 9, 2);

    DBEdit22 = new DBEdit(area);
    DBEdit22->setObjectName(QStringLiteral("DBEdit22"));
    DBEdit22->setDataSource(dataSource());
    DBEdit22->setDataField(kSituacao);
    // The situation is never typed. It changes only through the panel's radio group, and the event
    // filter opens the panel on a click.
    DBEdit22->setReadOnly(true);
    DBEdit22->installEventFilter(this);
    btnSituacao = smallButton(area, "btnSituacao", QStringLiteral("..."), QString());
    {
        auto* line = new QHBoxLayout;
        line->addWidget(DBEdit22, 1);
        line->addWidget(btnSituacao);
        grid->addWidget(makeCaption(QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), DBEdit22, area), 10, 2);
        grid->addLayout(line, 10, 3);
    }
    addDataControl(DBEdit22);
    addDataControl(btnSituacao);

    DBMemo1 = makeMemo(QStringLiteral("OBS"), 64);
    grid->addWidget(makeCaption(QStringLiteral("OBSERVAÇÃO"), DBMemo1, area), 12, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, 12, 1);

    // Stock valued at cost and at sale price.
    auto* captionCompra = new QLabel(QStringLiteral("ESTOQ.(COMPRA)"), area);
    auto* captionVenda = new QLabel(QStringLiteral("ESTOQ.(VENDA)"), area);
    lblEstoqueCompra = new QLabel(area);
    lblEstoqueCompra->setObjectName(QStringLiteral("lblEstoqueCompra"));
    lblEstoqueVenda = new QLabel(area);
    lblEstoqueVenda->setObjectName(QStringLiteral("lblEstoqueVenda"));
    for (QLabel* label : {captionCompra, lblEstoqueCompra})
        label->setToolTip(QStringLiteral("Valor Total em Estoque Baseado no Preço de Compra"));
    for (QLabel* label : {captionVenda, lblEstoqueVenda})
        label->setToolTip(QStringLiteral("Valor Total em Estoque Baseado no Preço de Venda"));
    grid->addWidget(captionCompra, 11, 2);
    grid->addWidget(lblEstoqueCompra, 11, 3);
    grid->addWidget(captionVenda, 12, 2, Qt::AlignTop);
    grid->addWidget(lblEstoqueVenda, 12, 3, Qt::AlignTop);

    // The photo, stretched, beside the record.
    DBImage1 = new DBImage(area);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setDataSource(DSFoto);
    DBImage1->setDataField(QStringLiteral("FOTO"));
    DBImage1->setFixedSize(180, 180);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("FOTO"), area), 0, 4);
    // The photo spans rows 1 to 7 of column 4, beside the boxes.
    grid->addWidget(DBImage1, 1, 4, 7, 1, Qt::AlignTop);

    PanelMateriaPrima = new ComposicaoProduto(*this, area);
    constexpr int kComposicaoRow = 13;
    constexpr int kComposicaoColumns = 5;
    // The composition panel spans all five columns under the record.
    grid->addWidget(PanelMateriaPrima, kComposicaoRow, 0, 1, kComposicaoColumns);

    // Enter moves through the boxes in the record's order.
    const std::vector<QWidget*> order = {
        DBEdit2,           DBEdit3,  DBComboBox1,       DBEdit4,  DBEdit5,           DBEdit6,
        DBEdit7,           DBEdit8,  DBLookupComboBox1, DBEdit9,  DBEdit10,          DBEdit11,
        DBEdit12,          DBEdit13, DBEdit14,          DBEdit15, DBLookupComboBox2, DBEdit16,
        DBLookupComboBox3, DBEdit17, DBEdit18,          DBEdit19, DBEdit20,          DBEdit21,
        DBEdit22,          DBMemo1};
    // Each box is chained to the next, so Tab and the Enter moves follow the record's order from
    // DBEdit2 to DBMemo1.
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    setFirstField(DBEdit2);
}

void TFProdutos::buildTaxPanel() {
    // The panel is a child of the page, not of the grid, so it floats over the fields where
    // mostrarSituacao puts it. It stays hidden until then.
    PanelSituacao = new Panel(TabSheet1);
    PanelSituacao->setObjectName(QStringLiteral("PanelSituacao"));
    PanelSituacao->setFrameShape(QFrame::Panel);
    PanelSituacao->setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(PanelSituacao);
    btnFecharSituacao = new QPushButton(QStringLiteral("X"), PanelSituacao);
    btnFecharSituacao->setObjectName(QStringLiteral("btnFecharSituacao"));
    btnFecharSituacao->setAutoDefault(false);
    btnFecharSituacao->setFixedWidth(30);
    layout->addWidget(btnFecharSituacao, 0, Qt::AlignRight);
    RadioGroup1 = new DBRadioGroup(PanelSituacao);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("SITUAÇÃO TRIBUTÁRIA"));
    RadioGroup1->setItems(kSituacoesMostradas);
    layout->addWidget(RadioGroup1);
    PanelSituacao->adjustSize();
    PanelSituacao->hide();
}

void TFProdutos::buildSearchPage() {
    txtBusca->setToolTip(
        QStringLiteral("Busque os Produtos pela Descrição ou pelo Código de Barras ou pela "
                       "Referência ou ainda pelo Código Sequencial"));
    RadioGroup2 = new DBRadioGroup(TabSheet2);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(QStringLiteral("ORDENAR POR"));
    RadioGroup2->setItems(kOrdens);
    RadioGroup2->setColumns(4);
    // At index 1 the ordering group sits right after the first item of the search page's layout.
    // It is only placed when that layout is a QVBoxLayout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
        layout->insertWidget(1, RadioGroup2);

    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {
        {"CODIGO", "CÓDIGO", 60},
        {"DESCRICAO", "DESCRIÇÃO", 395},
        {"REFERENCIA", "REFERÊNCIA", 100},
        {"POS_PRATELEIRA", "POS. PRATELEIRA", 110},
        {"ESTOQUEATUAL", "ESTOQ. ATUAL", 90},
        {"ESTOQUE_MINIMO", "ESTOQ. MÍN.", 90},
        {"ESTOQUE_MAXIMO", "ESTOQ. MÁX.", 90},
        {"PRECO_COMPRA", "PR. CUSTO", 90},
        {"PRECO_VENDA", "PR. VENDA", 90},
        {"TAMANHO", "TAMANHO", 80},
        {"COR", "COR", 80},
        {"MODELO", "MODELO", 80},
    };
    // The columns are added in the order of the table above, so the description is column 1
    // (kColunaDescricao).
    for (const auto& column : columns)
        DBGrid1->addColumn(QString::fromUtf8(column.field), QString::fromUtf8(column.title),
                           column.width);
}

void TFProdutos::connectProductHandlers() {
    connectHandler(btnCodigoBarras, &QPushButton::clicked, this, &TFProdutos::btnCodigoBarrasClick);
    connectHandler(btnFornecedor, &QPushButton::clicked, this, &TFProdutos::btnFornecedorClick);
    connectHandler(btnGrupo, &QPushButton::clicked, this, &TFProdutos::btnGrupoClick);
    connectHandler(btnSubGrupo, &QPushButton::clicked, this, &TFProdutos::btnSubGrupoClick);
    connectHandler(btnSituacao, &QPushButton::clicked, this, &TFProdutos::mostrarSituacao);
    connectHandler(btnFecharSituacao, &QPushButton::clicked, this,
                   &TFProdutos::btnFecharSituacaoClick);
    connectHandler(RadioGroup1, &DBRadioGroup::clicked, this, &TFProdutos::RadioGroup1Click);
    connectHandler(RadioGroup2, &DBRadioGroup::clicked, this, &TFProdutos::RadioGroup2Click);
    // Each navigator click recomputes the stock values and reloads the photo for the new current
    // row.
    connectHandler(DBNavigator1, &DBNavigator::clicked, this, &TFProdutos::atualiza_total);
    // Closing the group lookup filters the subgroup list to the chosen group. Any predicate filter
    // is cleared first, so only the text filter "GRUPO = " plus the quoted key applies.
    connectHandler(DBLookupComboBox2, &DBLookupComboBox::closeUp, this, [this] {
        const QVariant grupo = DBLookupComboBox2->KeyValue();
        ClientDataset& subgrupos = *DM->TBSUBGRUPO;
        subgrupos.setFilterPredicate({});
        subgrupos.setFilter(QStringLiteral("GRUPO = ") + ClientDataset::quoted(grupo.toString()));
        subgrupos.setFiltered(true);
    });
    DBEdit22->OnEnter = [this] { mostrarSituacao(); };

    // Costs and prices follow each other as the boxes are left.
    const auto somaCustos = [this] {
        if (!editing())
            return;
        ClientDataset& produto = dataset();
        produto.FieldByName(kPrecoCompra)
            .setAsFloat(produto.FieldByName(kCustoMateria).AsFloat() +
                        produto.FieldByName(kCustoMaoObra).AsFloat());
    };
    DBEdit9->OnExit = somaCustos;
    DBEdit10->OnExit = somaCustos;
    // Leaving the cost or the stock recomputes the stock values.
    DBEdit11->OnExit = [this] { atualiza_total(); };
    DBEdit5->OnExit = [this] { atualiza_total(); };
    // From the margin to the sale price: cost 20 and margin 50 give 20 × 50 / 100 + 20 = 30.00. A
    // margin or cost of zero or less leaves the sale price as it was.
    DBEdit12->OnExit = [this] {
        if (!editing())
            return;
        ClientDataset& produto = dataset();
        const double margem = produto.FieldByName(kMargemLucro).AsFloat();
        const double custo = produto.FieldByName(kPrecoCompra).AsFloat();
        if (margem > 0 && custo > 0)
            produto.FieldByName(kPrecoVenda).setAsFloat(duasCasas(custo * margem / 100 + custo));
    };
    // From the sale price to the margin: cost 20 and price 25 give (25 − 20) / 20 × 100 = 25.00.
    // The stock values are recomputed even when not editing.
    DBEdit13->OnExit = [this] {
        if (editing()) {
            ClientDataset& produto = dataset();
            const double margem = produto.FieldByName(kMargemLucro).AsFloat();
            const double custo = produto.FieldByName(kPrecoCompra).AsFloat();
            const double venda = produto.FieldByName(kPrecoVenda).AsFloat();
            if (margem > 0 && custo > 0)
                produto.FieldByName(kMargemLucro)
                    .setAsFloat(duasCasas((venda - custo) / custo * 100));
        }
        atualiza_total();
    };
}

// ---- barcode

QString TFProdutos::gerar_codbarras(qint64 codigo) {
    // For code 123 the text is "20", seven zeros and "123": "200000000123".
    const QString numero = QString::number(codigo);
    QString texto = QStringLiteral("20");
    // At least one zero goes before the code, so that it reaches twelve digits.
    texto += QString(qMax(1, 10 - int(numero.size())), u'0');
    texto += numero;
    int soma = 0;
    // The first twelve digits are weighted 1 and 3 in turn from the left, as in EAN-13. For
    // "200000000123" the weight-1 digits sum to 4 and the weight-3 digits sum to 4 × 3 = 12,
    // giving 16. A code longer than ten digits makes a longer text whose check digit covers only
    // its first twelve digits.
    for (int i = 0; i < 12; ++i) {
        const int digito = texto.at(i).digitValue();
        soma += (i % 2 == 0) ? digito : 3 * digito;
    }
    // 16 gives (10 − 6) % 10 = 4, so the result is "2000000001234". A sum ending in 0 gives 0 and
    // not 10.
    texto += QString::number((10 - soma % 10) % 10);
    return texto;
}

// "1" shows the barcode button and "2" hides it. Any other value, or a missing row 2, leaves the
// button as it was.
void TFProdutos::aplicarParametroCodigoBarras() {
    const std::optional<QString> valor = parametroCodigoBarras();
    if (valor == QStringLiteral("1")) {
        btnCodigoBarras->show();
        btnCodigoBarras->setEnabled(true);
    } else if (valor == QStringLiteral("2")) {
        btnCodigoBarras->hide();
        btnCodigoBarras->setEnabled(false);
    }
}

void TFProdutos::btnCodigoBarrasClick() {
    if (!editing())
        return;
    ClientDataset& produto = dataset();
    produto.FieldByName(QStringLiteral("CODIGOBARRAS"))
        .setAsString(gerar_codbarras(produto.FieldByName(kCodigo).AsInteger()));
}

// ---- states

bool TFProdutos::editing() const {
    const DatasetState state = dataset().State();
    return state == DatasetState::Edit || state == DatasetState::Insert;
}

void TFProdutos::showSearchPageOnly(bool searchPage) {
    // The visible tab first, so that hiding the other never changes the page.
    PageControl1->setTabVisible(searchPage ? kSearchPage : kRecordPage, true);
    PageControl1->setTabVisible(searchPage ? kRecordPage : kSearchPage, false);
}

// The data page's tab comes back when editing starts from the search page.
void TFProdutos::showRecordPage() {
    showSearchPageOnly(false);
    RegistrationWindow::showRecordPage();
}

void TFProdutos::navegar() {
    RegistrationWindow::navegar();
    PanelSituacao->hide();
    // The search page is reached through Consultar (or opened by a picker's opener).
    showSearchPageOnly(PageControl1->currentIndex() == kSearchPage);
}

void TFProdutos::editar() {
    RegistrationWindow::editar();
    // The stock can be typed for a new product. For an existing one it needs the signed-in user's
    // right to edit stock.
    DBEdit5->setEnabled(novoRegistro() || rights::readSignedInUser().mayEditStock());
    if (btnCodigoBarras->isHidden())
        btnCodigoBarras->setEnabled(false);
}

// ---- stock values and photo

void TFProdutos::atualiza_total() {
    ClientDataset& produto = dataset();
    // A closed or empty dataset shows zero values rather than reading fields of no row.
    const bool hasRow = produto.Active() && !produto.IsEmpty();
    const double estoque = hasRow ? produto.FieldByName(kEstoqueAtual).AsFloat() : 0;
    const double compra = hasRow ? produto.FieldByName(kPrecoCompra).AsFloat() : 0;
    const double venda = hasRow ? produto.FieldByName(kPrecoVenda).AsFloat() : 0;
    // For example, stock 10 at cost 4.5 shows 45 in kMoeda's format.
    lblEstoqueCompra->setText(FormatFloat(kMoeda, estoque * compra));
    lblEstoqueVenda->setText(FormatFloat(kMoeda, estoque * venda));
    // The photo query is reopened with the current code, so the image follows the row.
    TBFoto->Close();
    TBFoto->ParamByName(QStringLiteral("codigo")).setAsInteger(currentCode());
    TBFoto->Open();
}

// Opening the file throws std::runtime_error naming the file when it cannot be opened. Otherwise
// the size in bytes is returned.
double TFProdutos::TamanhoArquivo(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(fileName).toStdString());
    return static_cast<double>(file.size());
}

void TFProdutos::DBImage1Click() {
    // The photo changes only while Salvar is enabled, that is while the record is being edited.
    if (!btnSalvar->isEnabled())
        return;
    const std::optional<QString> arquivo = chooseOpenFile(this, QStringLiteral("Foto do Produto"),
                                                          QStringLiteral("Bitmaps (*.bmp *.BMP)"));
    if (!arquivo)
        return;
    // The file is opened once: what is no picture is refused before it is read,
    // the size is asked about before reading, and only a whole picture is stored.
    PictureFile imagem(*arquivo);
    // A 2 MB file is over kUmMega and needs the person's consent. Refusing stops before the file
    // is read.
    if (double(imagem.size()) > kUmMega && !confirm(kImagemGrande))
        return;
    const QByteArray foto = imagem.read();
    if (!confirm(kConfirmaSalvarImagem))
        return;
    // The photo is written by its own UPDATE on the connection, apart from the row being edited
    // and its Post.
    Query atualiza(*DM->SQLConnection1);
    atualiza.SQL() << QStringLiteral("UPDATE TPRODUTO SET FOTO = :foto")
                   << QStringLiteral("WHERE CODIGO = :produto");
    atualiza.ParamByName(QStringLiteral("foto")).setAsBlob(foto);
    atualiza.ParamByName(QStringLiteral("produto")).setAsInteger(currentCode());
    atualiza.ExecSQL();
    // Reopening shows the bytes now in the database.
    TBFoto->Close();
    TBFoto->ParamByName(QStringLiteral("codigo")).setAsInteger(currentCode());
    TBFoto->Open();
}

// ---- operations

void TFProdutos::btnNovoClick() {
    // After the base Novo, the values and the composition panel are set up for the new row.
    RegistrationWindow::btnNovoClick();
    atualiza_total();
    PanelMateriaPrima->reabrir();
    PanelMateriaPrima->navegar_item_materia();
}

void TFProdutos::cancelarItemMateria() {
    // A composition item still being edited is cancelled through its own button, so its rows are
    // not left half-typed.
    if (PanelMateriaPrima->itemEmEdicao())
        PanelMateriaPrima->btnCancelarMateria->click();
}

void TFProdutos::btnAlterarClick() {
    ClientDataset& produto = dataset();
    if (!produto.Active() || produto.IsEmpty())
        return;
    // The stock is read from the database now: the change typed is measured
    // against it, whatever other desktops did since the rows were loaded.
    const qint64 codigo = currentCode();
    // When the row cannot be read again, editing does not start and the window returns to
    // browsing.
    if (!produto.RefreshRecord(codigo)) {
        navegar();
        atualiza_total();
        return;
    }
    produto.Locate(kCodigo, codigo);
    // This is the stock at the start of editing, against which Salvar measures the typed change.
    estoqueOriginal_ = produto.FieldByName(kEstoqueAtual).Value();
    RegistrationWindow::btnAlterarClick();
    atualiza_total();
    PanelMateriaPrima->navegar_item_materia();
}

bool TFProdutos::referenciaJaCadastrada() {
    const QString referencia = dataset().FieldByName(QStringLiteral("REFERENCIA")).AsString();
    // An empty reference is never treated as taken.
    if (referencia.isEmpty())
        return false;
    Query consulta(*DM->SQLConnection1);
    consulta.SQL() << QStringLiteral("select TPRODUTO.* from TPRODUTO")
                   << QStringLiteral("where TPRODUTO.REFERENCIA = :referencia");
    consulta.ParamByName(QStringLiteral("referencia")).setAsString(referencia);
    consulta.Open();
    // The first row's text is compared again in full, so only an identical reference counts as
    // taken.
    return !consulta.Eof() &&
           consulta.FieldByName(QStringLiteral("REFERENCIA")).AsString() == referencia;
}

void TFProdutos::btnSalvarClick() {
    moveFocusToSink();
    cancelarItemMateria();
    // Only a new product's reference is checked. On a match, nothing is saved and focus goes to
    // the reference box.
    if (novoRegistro() && referenciaJaCadastrada()) {
        showInformation(kReferenciaJaCadastrada);
        DBEdit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Stock 10 at the start of editing, with 7 typed, gives −3. A new product always gives 0.
    const double diferenca =
        novoRegistro() ? 0 : dataset().FieldByName(kEstoqueAtual).AsFloat() - estoqueInicioEdicao();
    atualiza_total();
    // Only a changed stock takes the path with a movement row. Otherwise the base save stores the
    // row as it is.
    if (diferenca != 0) {
        salvarComMovimentacao(diferenca);
        navegar();
    } else {
        RegistrationWindow::btnSalvarClick();
    }
    atualiza_total();
    PanelMateriaPrima->navegar_item_materia();
}

namespace {

using ValoresDigitados = std::vector<std::pair<QString, QVariant>>;

// What the person typed in the record, but the stock (stored as a difference)
// and the code: the values an attempt of the save writes again.
ValoresDigitados valoresDigitados(ClientDataset& produto) {
    // The key, read-only fields, blobs and the stock are skipped, so a later attempt never writes
    // the stock as a value or touches the photo.
    ValoresDigitados valores;
    for (int i = 0; i < produto.FieldCount(); ++i) {
        Field& campo = produto.Fields(i);
        if (campo.IsKey() || campo.ReadOnly() || campo.DataType() == FieldType::Blob ||
            campo.FieldName() == kEstoqueAtual)
            continue;
        valores.emplace_back(campo.FieldName(), campo.Value());
    }
    return valores;
}

void digitarDeNovo(ClientDataset& produto, const ValoresDigitados& valores) {
    // Edit puts the current row back in editing before the values are written, so the dataset must
    // already be on the product.
    produto.Edit();
    for (const auto& [campo, valor] : valores) produto.FieldByName(campo).setValue(valor);
}

}  // namespace

// A changed stock is stored as the difference typed, added to what the
// database holds, in one operation with its movement row: a sale another
// desktop concluded meanwhile is kept, and a conflict runs the whole save
// again. When the save cannot be stored, nothing of it is, the error box says
// so, and the record stays in editing as typed: another Salvar stores the same
// difference, never the stock as a value.
void TFProdutos::salvarComMovimentacao(double diferenca) {
    ClientDataset& produto = dataset();
    const qint64 codigo = currentCode();
    const ValoresDigitados digitados = valoresDigitados(produto);
    const QVariant estoqueDigitado = produto.FieldByName(kEstoqueAtual).Value();
    // The pending edit is dropped here. Its values live on in digitados and estoqueDigitado and
    // are typed again inside the operation.
    produto.Cancel();
    Connection& banco = *produto.connection();
    try {
        // Inside the operation the typed values, without the stock, are posted and applied.
        // storeManualStockChange then gets the difference with the saved purchase and sale prices.
        runOperation(banco, [&] {
            if (!produto.Locate(kCodigo, codigo))
                throw DatabaseError(
                    QStringLiteral("Registro não encontrado ou alterado por outro usuário"));
            digitarDeNovo(produto, digitados);
            produto.Post();
            produto.ApplyUpdates(0);
            storeManualStockChange(codigo, diferenca, produto.FieldByName(kPrecoCompra).AsFloat(),
                                   produto.FieldByName(kPrecoVenda).AsFloat());
        });
    } catch (...) {
        // After a failure the row gets its typed values and the typed stock back, so the boxes
        // show what was typed. If the product can no longer be found, nothing is refilled.
        if (produto.Locate(kCodigo, codigo)) {
            digitarDeNovo(produto, digitados);
            produto.FieldByName(kEstoqueAtual).setValue(estoqueDigitado);
        }
        throw;
    }
    // The saved product stays current.
    produto.Locate(kCodigo, codigo);
}

void TFProdutos::excluirComposicao(qint64 produto) {
    Query exclui(*DM->SQLConnection1);
    exclui.SQL() << QStringLiteral("delete from TITEM_MATERIA_DO_PRODUTO")
                 << QStringLiteral("where PRODUTO = :produto");
    exclui.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    exclui.ExecSQL();
    // The loaded composition rows are read again only when some were deleted
    // (a new product cancelled at once has none).
    if (exclui.RowsAffected() > 0 && DM->TBITEM_MAT_PROD->Active()) {
        if (TransactionScope* scope = DM->SQLConnection1->activeScope())
            scope->involve(DM->TBITEM_MAT_PROD);
        DM->TBITEM_MAT_PROD->Refresh();
    }
}

void TFProdutos::btnCancelarClick() {
    discardTyping();
    cancelarItemMateria();
    // Both the composition deletion and the base cancel sit in one TransactionScope that is
    // committed only after both return.
    if (placeholderCode() != 0) {
        // The placeholder goes with any composition stored under its code.
        TransactionScope scope(*DM->SQLConnection1);
        excluirComposicao(placeholderCode());
        RegistrationWindow::btnCancelarClick();
        scope.Commit();
    } else {
        RegistrationWindow::btnCancelarClick();
    }
    atualiza_total();
    PanelMateriaPrima->reabrir();
    PanelMateriaPrima->navegar_item_materia();
}

void TFProdutos::btnExcluirClick() {
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    // The right is checked before the confirmation, so a user without it is never asked.
    if (!mayDelete()) {
        showInformation(config().noRightText);
        return;
    }
    if (!confirm(kConfirmaExclusao))
        return;
    const qint64 codigo = currentCode();
    // A non-empty list means some tables hold this code. The captions are shown after
    // kTabelasRelacionadas, and nothing is deleted.
    const QString related = relatedTables(codigo);
    if (!related.isEmpty()) {
        showInformation(config().relatedText);
        showInformation(kTabelasRelacionadas + related);
        return;
    }
    {
        // The composition rows and the product row are deleted under one scope and committed
        // together.
        TransactionScope scope(*DM->SQLConnection1);
        excluirComposicao(codigo);
        deleteCurrentRow();
        scope.Commit();
    }
    atualiza_total();
}

// ---- search page

void TFProdutos::btnConsultarClick() {
    // The search tab is made visible before it is selected, and the record tab is hidden last, so
    // the current page never jumps.
    orderDataset();
    PageControl1->setTabVisible(kSearchPage, true);
    PageControl1->setCurrentIndex(kSearchPage);
    PageControl1->setTabVisible(kRecordPage, false);
}

void TFProdutos::searchPageShown() {
    RegistrationWindow::searchPageShown();
    // The search page always opens 788 pixels wide, keeping the current height.
    resize(788, height());
}

void TFProdutos::recordPageShown() {
    // The product listed stays current when the emptied search shows them all.
    const qint64 codigo = currentCode();
    if (!txtBusca->text().isEmpty())
        txtBusca->clear();
    RegistrationWindow::recordPageShown();
    if (codigo != 0)
        dataset().Locate(kCodigo, codigo);
    aplicarParametroCodigoBarras();
    atualiza_total();
}

// The shared product-list cascade; the box is upper case.
void TFProdutos::searchTextChanged(const QString& typed) {
    // Typing is upper-cased before the shared cascade runs on the product list.
    applyProductSearch(dataset(), productListSearch(), typed.toUpper());
}

void TFProdutos::RadioGroup2Click() {
    const int item = RadioGroup2->ItemIndex();
    // No item selected, an index past kColunasOrdem or a closed dataset orders nothing.
    if (item >= 0 && item < kColunasOrdem.size() && dataset().Active())
        DM->OrdenarDataSet(dataset(), kColunasOrdem.at(item));
}

// In picker mode the filter is switched off and the window closes, leaving
// CodigoProdutoSelecionado to the opener. Otherwise the record page shows the chosen product.
void TFProdutos::pickFromGrid(bool storeCode) {
    const qint64 codigo = currentCode();
    if (storeCode)
        CodigoProdutoSelecionado = codigo;
    if (ModoPesquisa) {
        switchFilterOff();
        close();
        return;
    }
    PageControl1->setTabVisible(kRecordPage, true);
    PageControl1->setCurrentIndex(kRecordPage);
    PageControl1->setTabVisible(kSearchPage, false);
    switchFilterOff();
    if (codigo != 0)
        dataset().Locate(kCodigo, codigo);
    atualiza_total();
}

// A double-click always stores the code. Enter in the grid stores it only in picker mode.
void TFProdutos::DBGrid1DblClick() {
    pickFromGrid(true);
}

void TFProdutos::DBGrid1Enter() {
    pickFromGrid(ModoPesquisa);
}

// ---- lookups

void TFProdutos::btnFornecedorClick() {
    // The supplier window opens as a picker, and the flag is put back afterwards, so a product
    // window that is itself a picker stays one.
    const bool pickerAntes = ModoPesquisa;
    ModoPesquisa = true;
    TFFornecedor& fornecedores = createForm(FFornecedor, this);
    // The supplier window opens on its search page (index 1).
    fornecedores.PageControl1->setCurrentIndex(1);
    showModal(fornecedores);
    ModoPesquisa = pickerAntes;
    ClientDataset& lista = *DM->TBFORNECEDOR;
    // The code written comes from the row left current in DM->TBFORNECEDOR when the picker closed.
    // Outside editing, or on an empty list, nothing is written.
    if (!editing() || !lista.Active() || lista.IsEmpty())
        return;
    dataset()
        .FieldByName(QStringLiteral("FORNECEDOR"))
        .setAsInteger(lista.FieldByName(kCodigo).AsInteger());
    focusNextAfter(DBLookupComboBox1);
}

// Group and subgroup open only for browsing. No code is written back to the product.
void TFProdutos::btnGrupoClick() {
    TFGrupo& grupos = createForm(FGrupo, this);
    grupos.PageControl1->setCurrentIndex(1);
    showModal(grupos);
}

void TFProdutos::btnSubGrupoClick() {
    TFSubGrupo& subgrupos = createForm(FSubGrupo, this);
    subgrupos.PageControl1->setCurrentIndex(1);
    showModal(subgrupos);
}

// ---- tax situation

void TFProdutos::mostrarSituacao() {
    if (!editing())
        return;
    // A stored text that is not in kSituacoesGravadas gives index −1, so no item is checked.
    RadioGroup1->setItemIndex(
        int(kSituacoesGravadas.indexOf(dataset().FieldByName(kSituacao).AsString())));
    PanelSituacao->adjustSize();
    // Beside the box and its button, over the free room under the photo.
    const QPoint beside =
        btnSituacao->mapTo(TabSheet1, QPoint(btnSituacao->width() + 8, btnSituacao->height()));
    // The panel is kept inside the page. Beside x 650, with a 300-wide panel on an 800-wide page,
    // gives min(650, 500) = 500.
    const int x = qMax(0, qMin(beside.x(), TabSheet1->width() - PanelSituacao->width()));
    const int y = qMax(0, qMin(beside.y() - PanelSituacao->height() / 2,
                               TabSheet1->height() - PanelSituacao->height()));
    PanelSituacao->move(x, y);
    PanelSituacao->raise();
    PanelSituacao->show();
}

void TFProdutos::btnFecharSituacaoClick() {
    PanelSituacao->hide();
    // Focus returns to the ALIQUOTA box.
    DBEdit20->setFocus(Qt::OtherFocusReason);
}

void TFProdutos::RadioGroup1Click() {
    const int item = RadioGroup1->ItemIndex();
    if (!editing() || item < 0 || item >= kSituacoesGravadas.size())
        return;
    dataset().FieldByName(kSituacao).setAsString(kSituacoesGravadas.at(item));
}

// ---- show, events

void TFProdutos::FormShow() {
    // The three lookup lists are opened before the base show, so the combo boxes have rows to
    // show.
    for (ClientDataset* lista : {DM->TBFORNECEDOR, DM->TBGRUPO, DM->TBSUBGRUPO})
        if (!lista->Active())
            lista->Open();
    RegistrationWindow::FormShow();
    if (PageControl1->currentIndex() == kRecordPage)
        aplicarParametroCodigoBarras();
    atualiza_total();
    PanelMateriaPrima->navegar_item_materia();
    // shown_ is set last, so the resizes made while opening do not widen the list.
    shown_ = true;
}

// A click on the photo is consumed. A click on the enabled situation box opens the panel and still
// passes the click on to the box.
bool TFProdutos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == DBImage1) {
            runHandler([this] { DBImage1Click(); });
            return true;
        }
        if (watched == DBEdit22 && DBEdit22->isEnabled()) {
            runHandler([this] { mostrarSituacao(); });
            return false;
        }
    }
    return RegistrationWindow::eventFilter(watched, event);
}

void TFProdutos::resizeEvent(QResizeEvent* event) {
    RegistrationWindow::resizeEvent(event);
    fitSearchToState();
}

// A window restored to the size it had maximised is not resized.
void TFProdutos::changeEvent(QEvent* event) {
    RegistrationWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        fitSearchToState();
}

// Once shown, a maximised window gives the list's description and the search
// box more room, from the first maximise on (the resizes of opening come
// before the show and change nothing).
void TFProdutos::fitSearchToState() {
    if (!shown_ || (windowState() & Qt::WindowMinimized))
        return;
    const bool maximised = windowState() & Qt::WindowMaximized;
    // Maximised, the description column is 640 and the search box 910 wide. Otherwise they are 395
    // and 705.
    DBGrid1->setColumnWidth(kColunaDescricao, maximised ? 640 : 395);
    txtBusca->setMaximumWidth(maximised ? 910 : 705);
}
