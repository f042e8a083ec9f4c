/*
 * Builds the custom price-label window and runs its label job. TBPRODUTO feeds DBGrid1 and is
 * filtered by the search box. Adding copies the current product's line into DM->TBTMP_ETI, which
 * DBGrid2 shows: once on a double-click, or as many times as the quantity panel says. FormShow
 * empties that job and reopens the products and both sheet-parameter tables. Previewing or
 * printing then builds a new TFImpressaoEtiquetasPersonalizavel, places both sheets from those
 * parameter rows in ler_parametros, opens the job's rows into it and runs the report for the 3 or
 * 4 columns chosen.
 */
#include "stock/UFiltroEtiquetasPersonalizavel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ProductSearch.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportElements.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "stock/LabelJob.h"
#include "stock/UImpressaoEtiquetasPersonalizavel.h"
#include "stock/UParametroEtiquetas.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QStringList kFormatos = {"3 COLUNAS", "4 COLUNAS"};
const QStringList kSimNao = {"SIM", "NÃO"};
// Index of "4 COLUNAS" in kFormatos; colunas() gives three columns for any other index, including
// none.
constexpr int kQuatroColunas = 1;
// Index of "NÃO" in kSimNao; prices print for every other index.
constexpr int kNao = 1;

// Where a price text goes from its barcode, in report dots: under it on the
// three-column sheet (centred on the barcode's width), beside it on the
// four-column one.
constexpr QPointF kPreco3{0, 53};
constexpr QPointF kPreco4{97, 15};

// Minimum width given to both grids in buildLists.
constexpr int kListasLargura = 380;

// TPRODUTO's stored fields (its lookups belong to the data module's chain).
std::vector<FieldDef> produtoFields() {
    std::vector<FieldDef> fields;
    // Lookup fields are skipped, and each remaining definition is moved out of the vector that
    // schema::fieldDefs returns.
    for (FieldDef& field : schema::fieldDefs(*schema::findTable(QStringLiteral("TPRODUTO"))))
        if (!field.lookup)
            fields.push_back(std::move(field));
    return fields;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Reads a parameter column as a whole number, narrowed to int.
int inteiro(ClientDataset& parametros, const QString& coluna) {
    return int(parametros.FieldByName(coluna).AsInteger());
}

// One sheet's geometry from its parameter row onto its report.
template <std::size_t N>
void placeSheet(Report& report, ReportBand& band,
                std::array<TFImpressaoEtiquetasPersonalizavel::Place, N>& places,
                ClientDataset& parametros, QPointF preco) {
    // Paper size in millimetres comes from PAPEL_WID and PAPEL_LEN, and ALT_LINHA sets the height
    // of each label row's band.
    report.setPaperSizeMm(parametros.FieldByName(QStringLiteral("PAPEL_WID")).AsFloat(),
                          parametros.FieldByName(QStringLiteral("PAPEL_LEN")).AsFloat());
    band.setHeight(inteiro(parametros, QStringLiteral("ALT_LINHA")));
    // All N columns share TOP_ET and differ only in their left, read from LEFT_1 to LEFT_N.
    // Example on the three-column sheet with TOP_ET 10 and LEFT_2 80: the second barcode sits at
    // left 80, top 10, and kPreco3 puts its price at left 80, top 63. On the four-column sheet,
    // kPreco4 would put that price at left 177, top 25.
    const int topo = inteiro(parametros, QStringLiteral("TOP_ET"));
    for (std::size_t n = 0; n < N; ++n) {
        const int esquerda = inteiro(parametros, QStringLiteral("LEFT_%1").arg(n + 1));
        places[n].barcode->setTop(topo);
        places[n].barcode->setLeft(esquerda);
        places[n].preco->setTop(topo + preco.y());
        places[n].preco->setLeft(esquerda + preco.x());
    }
}

}  // namespace

// TBPRODUTO reads TPRODUTO over the data module's connection, keyed on CODIGO, with only its
// stored fields.
TFFiltroEtiquetasPersonalizavel::TFFiltroEtiquetasPersonalizavel(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FFiltroEtiquetasPersonalizavel"));
    setWindowTitle(QStringLiteral("Filtro de Etiquetas Personalizável"));
    TBPRODUTO = new ClientDataset(this);
    TBPRODUTO->setObjectName(QStringLiteral("TBPRODUTO"));
    TBPRODUTO->setConnection(DM->SQLConnection1.get());
    TBPRODUTO->setTableName(QStringLiteral("TPRODUTO"));
    TBPRODUTO->setKeyFields(kCodigo);
    TBPRODUTO->setFieldDefs(produtoFields());
    DSPRODUTO = new DataSource(TBPRODUTO, this);
    // ler_parametros copies only ShowTextPosition onto the report's barcodes; Typ stays on this
    // object.
    AsBarcode1.Typ = BarcodeType::CodeEAN13;
    AsBarcode1.ShowTextPosition = BarcodeTextPosition::BottomCenter;
    // DSPRODUTO must exist before buildWindow, because buildLists binds DBGrid1 to it; handlers
    // and keys are wired only after every widget they name exists.
    buildWindow();
    connectHandlers();
    connectKeys();
}

void TFFiltroEtiquetasPersonalizavel::buildWindow() {
    QWidget* listas = buildLists();
    QWidget* escolhas = buildChoices();
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnVisualizar = makeButton(this, "btnVisualizar", QStringLiteral("Visualizar"));
    btnConfigurar = makeButton(this, "btnConfigurar", QStringLiteral("Configurar Impressão"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(escolhas);
    botoes->addStretch(1);
    for (QPushButton* button : {btnImprimir, btnVisualizar, btnConfigurar, btnSair})
        botoes->addWidget(button, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    // The lists take all spare height. The choices and buttons share the bottom row, with the
    // stretch pushing the buttons to the right.
    layout->addWidget(listas, 1);
    layout->addLayout(botoes);
}

QWidget* TFFiltroEtiquetasPersonalizavel::buildLists() {
    auto* panel = new QWidget(this);
    txtDescricao = new Edit(panel);
    txtDescricao->setObjectName(QStringLiteral("txtDescricao"));
    txtDescricao->setCharCase(CharCase::Upper);
    DBGrid1 = new DBGrid(panel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(kCodigo, QStringLiteral("CÓD."));
    DBGrid1->addColumn(kDescricao, QStringLiteral("DESCRIÇÃO"));
    DBGrid1->addColumn(QStringLiteral("ESTOQUEATUAL"), QStringLiteral("EST. ATUAL"));
    DBGrid1->setDataSource(DSPRODUTO);
    DBGrid2 = new DBGrid(panel);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setRowSelect(true);
    DBGrid2->addColumn(QStringLiteral("CODIGOBARRAS"), QStringLiteral("CÓD. BARRAS"));
    DBGrid2->addColumn(kDescricao, QStringLiteral("DESCRIÇÃO"));
    DBGrid2->addColumn(QStringLiteral("PRECO_VENDA"), QStringLiteral("PREÇO"));
    // Bound to the data module's own label job, the same dataset that acrescentar and
    // btnRetirarClick change.
    DBGrid2->setDataSource(DM->DSTMP_ETI);
    for (DBGrid* grid : {DBGrid1, DBGrid2}) grid->setMinimumWidth(kListasLargura);
    btnAcrescentar = makeButton(panel, "btnAcrescentar", QStringLiteral("→"));
    btnRetirar = makeButton(panel, "btnRetirar", QStringLiteral("←"));

    auto* busca = new QHBoxLayout;
    busca->addWidget(caption(panel, QStringLiteral("BUSCA: "), txtDescricao));
    busca->addWidget(txtDescricao, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(busca);
    esquerda->addWidget(DBGrid1, 1);
    auto* setas = new QVBoxLayout;
    setas->addStretch(1);
    setas->addWidget(btnAcrescentar);
    setas->addWidget(btnRetirar);
    // The quantity panel sits between the arrow buttons and takes their place while it is open
    // (see mostrarQuantidade).
    setas->addWidget(buildQuantityPanel());
    setas->addStretch(1);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(esquerda, 1);
    layout->addLayout(setas);
    layout->addWidget(DBGrid2, 1);
    return panel;
}

QWidget* TFFiltroEtiquetasPersonalizavel::buildQuantityPanel() {
    pnlQuantidade = new QFrame(this);
    pnlQuantidade->setObjectName(QStringLiteral("pnlQuantidade"));
    pnlQuantidade->setFrameShape(QFrame::StyledPanel);
    txtQuantidade = new Edit(pnlQuantidade);
    txtQuantidade->setObjectName(QStringLiteral("txtQuantidade"));
    btnSalvar = makeButton(pnlQuantidade, "btnSalvar", QStringLiteral("Acrescentar"));
    btnCancelar = makeButton(pnlQuantidade, "btnCancelar", QStringLiteral("Cancelar"));
    auto* layout = new QVBoxLayout(pnlQuantidade);
    layout->addWidget(caption(pnlQuantidade, QStringLiteral("QUANTIDADE"), txtQuantidade));
    layout->addWidget(txtQuantidade);
    layout->addWidget(btnSalvar);
    layout->addWidget(btnCancelar);
    // Hidden until btnAcrescentarClick opens it; btnSalvar and btnCancelar hide it again.
    pnlQuantidade->hide();
    return pnlQuantidade;
}

QWidget* TFFiltroEtiquetasPersonalizavel::buildChoices() {
    auto* panel = new QWidget(this);
    RGFormato = new DBRadioGroup(panel);
    RGFormato->setObjectName(QStringLiteral("RGFormato"));
    RGFormato->setTitle(QStringLiteral(" FORMATO "));
    RGFormato->setItems(kFormatos);
    RGFormato->setColumns(2);
    // Both groups start on their first item: three columns, prices shown.
    RGFormato->setItemIndex(0);
    RGAparecerPreco = new DBRadioGroup(panel);
    RGAparecerPreco->setObjectName(QStringLiteral("RGAparecerPreco"));
    RGAparecerPreco->setTitle(QStringLiteral(" APARECER PREÇO? "));
    RGAparecerPreco->setItems(kSimNao);
    RGAparecerPreco->setColumns(2);
    RGAparecerPreco->setItemIndex(0);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RGFormato);
    layout->addWidget(RGAparecerPreco);
    return panel;
}

void TFFiltroEtiquetasPersonalizavel::connectHandlers() {
    using W = TFFiltroEtiquetasPersonalizavel;
    connectHandler(txtDescricao, &QLineEdit::textChanged, this, &W::txtDescricaoChange);
    connectHandler(DBGrid1, &DBGrid::DblClick, this, &W::DBGrid1DblClick);
    connectHandler(DBGrid2, &DBGrid::DblClick, this, &W::DBGrid2DblClick);
    connectHandler(btnAcrescentar, &QPushButton::clicked, this, &W::btnAcrescentarClick);
    connectHandler(btnRetirar, &QPushButton::clicked, this, &W::btnRetirarClick);
    connectHandler(btnSalvar, &QPushButton::clicked, this, &W::btnSalvarClick);
    connectHandler(btnCancelar, &QPushButton::clicked, this, &W::btnCancelarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnVisualizar, &QPushButton::clicked, this, &W::btnVisualizarClick);
    connectHandler(btnConfigurar, &QPushButton::clicked, this, &W::btnConfigurarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
}

void TFFiltroEtiquetasPersonalizavel::connectKeys() {
    // Each handler returns true only for the keys it acts on.
    txtDescricao->OnKeyDown = [this](QKeyEvent& key) { return txtDescricaoKeyDown(key); };
    DBGrid1->OnKeyDown = [this](QKeyEvent& key) { return DBGrid1KeyDown(key); };
    DBGrid2->OnKeyDown = [this](QKeyEvent& key) { return DBGrid2KeyDown(key); };
}

bool TFFiltroEtiquetasPersonalizavel::txtDescricaoKeyDown(QKeyEvent& key) {
    // Enter or the Down arrow moves from the search box to the product grid.
    if (isEnterKey(key) || key.key() == Qt::Key_Down) {
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool TFFiltroEtiquetasPersonalizavel::DBGrid1KeyDown(QKeyEvent& key) {
    // Enter on a product opens the quantity panel; a double-click, by contrast, adds a single
    // label. Backspace returns to the search box.
    if (isEnterKey(key)) {
        btnAcrescentar->click();
        return true;
    }
    if (key.key() == Qt::Key_Backspace) {
        txtDescricao->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool TFFiltroEtiquetasPersonalizavel::DBGrid2KeyDown(QKeyEvent& key) {
    // Enter goes back to the search for the next product; Delete removes the current label line,
    // as a double-click does.
    if (isEnterKey(key)) {
        txtDescricao->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key.key() == Qt::Key_Delete) {
        btnRetirarClick();
        return true;
    }
    return false;
}

Form* TFFiltroEtiquetasPersonalizavel::formVariable() const {
    return FFiltroEtiquetasPersonalizavel;
}

// A new list every time: a job left from an earlier opening is not printed.
void TFFiltroEtiquetasPersonalizavel::FormShow() {
    ClientDataset& etiquetas = *DM->TBTMP_ETI;
    if (!etiquetas.Active())
        etiquetas.Open();
    // The job is emptied and then sorted by CODIGO, so the lines added later appear in code order
    // in DBGrid2.
    clearLabelJob(etiquetas);
    DM->OrdenarDataSet(etiquetas, kCodigo);
    // Close then Open re-reads the products so that current stock and prices show; the list is
    // then sorted by DESCRICAO for the search.
    TBPRODUTO->Close();
    TBPRODUTO->Open();
    DM->OrdenarDataSet(*TBPRODUTO, kDescricao);
    // Both parameter tables are reopened on each showing, so ler_parametros reads their stored
    // rows rather than rows loaded at an earlier opening.
    for (ClientDataset* parametros : {DM->TBPARAM_ETIQ_03, DM->TBPARAM_ETIQ_04}) {
        parametros->Close();
        parametros->Open();
    }
    txtDescricao->setFocus(Qt::OtherFocusReason);
}

void TFFiltroEtiquetasPersonalizavel::txtDescricaoChange() {
    // The search text is uppercased and applied to TBPRODUTO with the product list's search
    // settings.
    applyProductSearch(*TBPRODUTO, productListSearch(), txtDescricao->text().toUpper());
}

void TFFiltroEtiquetasPersonalizavel::acrescentar(int quantidade) {
    // An empty product list, or a quantity of zero or less, adds nothing; btnSalvarClick relies on
    // this for an empty quantity box.
    if (TBPRODUTO->IsEmpty() || quantidade <= 0)
        return;
    appendLabelLines(*DM->TBTMP_ETI, labelLineOf(*TBPRODUTO), quantidade);
    // Leaves the label grid's cursor on the last row of the job in its current order.
    DM->TBTMP_ETI->Last();
}

void TFFiltroEtiquetasPersonalizavel::DBGrid1DblClick() {
    acrescentar(1);
}

void TFFiltroEtiquetasPersonalizavel::mostrarQuantidade(bool visible) {
    // The panel and the arrow buttons are never visible together, so a second add cannot start
    // while a quantity is pending.
    pnlQuantidade->setVisible(visible);
    btnAcrescentar->setVisible(!visible);
    btnRetirar->setVisible(!visible);
}

void TFFiltroEtiquetasPersonalizavel::btnAcrescentarClick() {
    // The box is prefilled with the product's current stock and fully selected, so typing a number
    // replaces it. Example: a stock of 25 offers 25 labels, and typing 3 gives 3.
    txtQuantidade->setText(TBPRODUTO->FieldByName(QStringLiteral("ESTOQUEATUAL")).AsString());
    mostrarQuantidade(true);
    txtQuantidade->setFocus(Qt::OtherFocusReason);
    txtQuantidade->selectAll();
}

// The quantity is read before anything changes: a text that is no whole
// number ends with the conversion error and adds nothing.
void TFFiltroEtiquetasPersonalizavel::btnSalvarClick() {
    // The leading "0" turns an empty box into 0, which acrescentar ignores; "12" becomes "012",
    // which is 12. If the conversion ends the method, mostrarQuantidade(false) is not reached and
    // the panel stays open.
    const int quantidade = StrToInt(QStringLiteral("0") + txtQuantidade->text());
    acrescentar(quantidade);
    mostrarQuantidade(false);
}

void TFFiltroEtiquetasPersonalizavel::btnCancelarClick() {
    // Nothing is added, and the arrow buttons come back.
    txtQuantidade->clear();
    mostrarQuantidade(false);
}

void TFFiltroEtiquetasPersonalizavel::btnRetirarClick() {
    ClientDataset& etiquetas = *DM->TBTMP_ETI;
    // An empty job has nothing to delete. Otherwise the row under DBGrid2's cursor is deleted and
    // the change is applied at once.
    if (etiquetas.IsEmpty())
        return;
    etiquetas.Delete();
    etiquetas.ApplyUpdates(0);
}

void TFFiltroEtiquetasPersonalizavel::DBGrid2DblClick() {
    btnRetirarClick();
}

int TFFiltroEtiquetasPersonalizavel::colunas() const {
    // Example: index 1 ("4 COLUNAS") gives 4; index 0, or -1 when nothing is chosen, gives 3.
    return RGFormato->ItemIndex() == kQuatroColunas ? 4 : 3;
}

void TFFiltroEtiquetasPersonalizavel::ler_parametros() {
    TFImpressaoEtiquetasPersonalizavel& impressao = *FImpressaoEtiquetasPersonalizavel;
    // Every barcode on the report window takes AsBarcode1's text position, which the constructor
    // sets to bottom centre.
    for (ReportBarcode* barcode : impressao.barcodes())
        barcode->barcode().ShowTextPosition = AsBarcode1.ShowTextPosition;
    // Both sheets are placed whatever the format chosen. QuickRep1, QRBand3 and colunas3 go with
    // TBPARAM_ETIQ_03 and kPreco3; QuickRep2, QRBand4 and colunas4 go with TBPARAM_ETIQ_04 and
    // kPreco4.
    placeSheet(*impressao.QuickRep1, *impressao.QRBand3, impressao.colunas3, *DM->TBPARAM_ETIQ_03,
               kPreco3);
    placeSheet(*impressao.QuickRep2, *impressao.QRBand4, impressao.colunas4, *DM->TBPARAM_ETIQ_04,
               kPreco4);
}

void TFFiltroEtiquetasPersonalizavel::prepararRelatorio() {
    moveFocusToSink();
    // A new report window owned by this form is built on each preview or print, so each run uses
    // the parameters and job as they stand now.
    FImpressaoEtiquetasPersonalizavel = new TFImpressaoEtiquetasPersonalizavel(this);
    // SIM (0) or no choice (-1) prints prices; only NÃO (1) hides them.
    FImpressaoEtiquetasPersonalizavel->aparecerPreco = RGAparecerPreco->ItemIndex() != kNao;
    ler_parametros();
    // Both sheets are placed before the job's rows open into QEtiquetas.
    openLabelJobRows(*FImpressaoEtiquetasPersonalizavel->QEtiquetas);
}

void TFFiltroEtiquetasPersonalizavel::btnVisualizarClick() {
    prepararRelatorio();
    // Same preparation as btnImprimirClick; only the last step differs, previewing instead of
    // printing.
    FImpressaoEtiquetasPersonalizavel->report(colunas()).Preview();
}

void TFFiltroEtiquetasPersonalizavel::btnImprimirClick() {
    prepararRelatorio();
    FImpressaoEtiquetasPersonalizavel->report(colunas()).Print();
}

void TFFiltroEtiquetasPersonalizavel::btnConfigurarClick() {
    // The sheet parameters are edited in their own modal window, owned by this form.
    TFParametroEtiquetas& parametros = createForm(FParametroEtiquetas, this);
    showModal(parametros);
}

void TFFiltroEtiquetasPersonalizavel::btnSairClick() {
    close();
}
