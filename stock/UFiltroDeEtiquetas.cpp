/*
 * Runs the barcode label window: a product chosen through a lookup list or a grid that share DM's
 * product source, choices of symbology, digits, digit position, angle, line count and columns, and
 * a sample barcode that shows the choices. Changing a choice rewrites the sample through
 * Image1->change, and barcodeSettings reads the settings back from the combo boxes and the sample.
 * Previewing calls montar_relatorio, which creates a TFEtiquetas3, rewrites the label job with the
 * chosen number of lines, opens the sheet's query over it, applies the settings to all three
 * barcodes and then places or hides columns before the sheet is prepared.
 */
#include "stock/UFiltroDeEtiquetas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/data/DataSource.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"
#include "stock/BarcodeSample.h"
#include "stock/UEtiquetas3.h"

namespace {

// A symbology's position here is cast straight to BarcodeType, so this order must follow that
// enum's.
const QStringList kSimbologias = {"Code_2_5_interleaved",
                                  "Code_2_5_industrial",
                                  "Code_2_5_matrix",
                                  "Code39",
                                  "Code39Extended",
                                  "Code128A",
                                  "Code128B",
                                  "Code128C",
                                  "Code93",
                                  "Code93Extended",
                                  "CodeMSI",
                                  "CodePostNet",
                                  "CodeCodabar",
                                  "CodeEAN8",
                                  "CodeEAN13",
                                  "CodeUPC_A",
                                  "CodeUPC_E0",
                                  "CodeUPC_E1",
                                  "CodeUPC_Supp2",
                                  "CodeUPC_Supp5",
                                  "CodeEAN128A",
                                  "CodeEAN128B",
                                  "CodeEAN128C"};
// indexOf finds it at position 14, which becomes CBTipo's first selection.
const QString kSimbologiaInicial = QStringLiteral("CodeEAN13");

// The text options and positions in the barcode's own order (their enums').
const QStringList kOpcoesTexto = {"bcoNone", "bcoCode", "bcoTyp", "bcoBoth"};
const QStringList kPosicoesTexto = {"TopLeft",    "TopRight",    "TopCenter",
                                    "BottomLeft", "BottomRight", "BottomCenter"};

// Item 0, "SIM", prints the digits; any other item turns them off.
const QStringList kImpressaoNumeros = {"SIM", "NÃO"};
// "ALINHAMENTO DOS NÚMEROS " and, for each item, its place in kPosicoesTexto.
const QStringList kAlinhamentos = {"ACIMA NO CENTRO",   "ACIMA À DIREITA",   "ACIMA À ESQUERDA",
                                   "EMBAIXO NO CENTRO", "EMBAIXO À DIREITA", "EMBAIXO À ESQUERDA"};
// Item 5, "EMBAIXO À ESQUERDA", maps to BottomLeft, which is position 3 of kPosicoesTexto and so
// the index given to CBAlinhamento.
constexpr BarcodeTextPosition kPosicaoDoAlinhamento[] = {
    BarcodeTextPosition::TopCenter,   BarcodeTextPosition::TopRight,
    BarcodeTextPosition::TopLeft,     BarcodeTextPosition::BottomCenter,
    BarcodeTextPosition::BottomRight, BarcodeTextPosition::BottomLeft};
// Matches BottomCenter, CBAlinhamento's own first selection, so the radio group and the hidden
// combo agree at start.
constexpr int kAlinhamentoInicial = 3;  // "EMBAIXO NO CENTRO"
const QStringList kColunas = {"1 COLUNA", "2 COLUNAS", "3 COLUNAS"};
// Radio index 2 is three columns, the sheet as it is designed.
constexpr int kColunasInicial = 2;  // "3 COLUNAS"

// The sample: a 200 x 200 picture, the barcode 30 dots from its left and 50
// from its top, modules of 2 dots.
constexpr QSize kAmostraTamanho{200, 200};
const QPointF kAmostraCanto{30, 50};
constexpr double kAmostraModulo = 2.0;
constexpr double kAmostraRazao = 2.0;
constexpr double kAmostraAltura = 50.0;
const QString kAmostraTexto = QStringLiteral("788115100");

// Where the barcodes of a line go with fewer than three columns, in dots from
// the band's left edge (328 dots: 86.78 mm, the middle label).
constexpr double kUmaColunaEsquerda = 328.0;
// Lefts in dots for the first and second barcodes when two columns are chosen.
constexpr double kDuasColunasEsquerda[] = {192.0, 480.0};

constexpr int kCaixaNumeroLargura = 80;
// Room for the product list: code, a long description, reference, code and price.
constexpr int kListaProdutosLargura = 560;

// The buddy lets the caption's shortcut move focus to its control.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The picker and the choices are built before the layouts that use them, and handlers are
// connected last, once every widget they touch exists.
TFFiltroDeEtiquetas::TFFiltroDeEtiquetas(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FFiltroDeEtiquetas"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    buildProductPicker();
    QWidget* choices = buildChoices();
    btnVisualizar = makeButton(this, "btnVisualizar", QStringLiteral("Visualizar"));
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* produto = new QHBoxLayout;
    produto->addWidget(caption(this, QStringLiteral("PRODUTO: "), DBLookupComboBox1));
    produto->addWidget(DBLookupComboBox1, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(produto);
    esquerda->addWidget(DBGrid1, 1);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addWidget(choices);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* button : {btnVisualizar, btnImprimir, btnSair}) botoes->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(botoes);
    connectHandlers();
}

void TFFiltroDeEtiquetas::buildProductPicker() {
    DBLookupComboBox1 = new DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    // The lookup list and the grid share DM->DSPRODUTOS, so moving through the grid changes the
    // current product, and showCurrentProduct then updates the lookup's key.
    DBLookupComboBox1->setListSource(DM->DSPRODUTOS);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓD"));
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"));
    DBGrid1->addColumn(QStringLiteral("REFERENCIA"), QStringLiteral("REFERÊNCIA"));
    DBGrid1->addColumn(QStringLiteral("CODIGOBARRAS"), QStringLiteral("CÓD. BARRAS"));
    DBGrid1->addColumn(QStringLiteral("PRECO_VENDA"), QStringLiteral("PR. VENDA"));
    DBGrid1->addColumn(QStringLiteral("ESTOQUEATUAL"), QStringLiteral("ESTOQ. ATUAL"));
    DBGrid1->setDataSource(DM->DSPRODUTOS);
    DBGrid1->setMinimumWidth(kListaProdutosLargura);
}

QWidget* TFFiltroDeEtiquetas::buildChoices() {
    auto* panel = new QWidget(this);
    CBTipo = new ComboBox(panel);
    CBTipo->setObjectName(QStringLiteral("CBTipo"));
    CBTipo->setStyle(ComboStyle::DropDownList);
    CBTipo->setItems(kSimbologias);
    CBTipo->setCurrentIndex(int(kSimbologias.indexOf(kSimbologiaInicial)));
    CBImpressao = new ComboBox(panel);
    CBImpressao->setObjectName(QStringLiteral("CBImpressao"));
    CBImpressao->setStyle(ComboStyle::DropDownList);
    CBImpressao->setItems(kOpcoesTexto);
    // CBImpressao and CBAlinhamento stay hidden; they hold the enum indexes that RadioGroup1 and
    // RadioGroup2 set, and the sample reads them.
    CBImpressao->setCurrentIndex(int(BarcodeTextOption::Code));
    CBImpressao->hide();
    CBAlinhamento = new ComboBox(panel);
    CBAlinhamento->setObjectName(QStringLiteral("CBAlinhamento"));
    CBAlinhamento->setStyle(ComboStyle::DropDownList);
    CBAlinhamento->setItems(kPosicoesTexto);
    CBAlinhamento->setCurrentIndex(int(BarcodeTextPosition::BottomCenter));
    CBAlinhamento->hide();

    RadioGroup1 = new DBRadioGroup(panel);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("IMPRESSÃO DOS NÚMEROS "));
    RadioGroup1->setItems(kImpressaoNumeros);
    RadioGroup1->setColumns(2);
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = new DBRadioGroup(panel);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setTitle(QStringLiteral("ALINHAMENTO DOS NÚMEROS "));
    RadioGroup2->setItems(kAlinhamentos);
    RadioGroup2->setColumns(2);
    RadioGroup2->setItemIndex(kAlinhamentoInicial);
    RGColunas = new DBRadioGroup(panel);
    RGColunas->setObjectName(QStringLiteral("RGColunas"));
    RGColunas->setTitle(QStringLiteral("N° COLUNAS"));
    RGColunas->setItems(kColunas);
    RGColunas->setColumns(3);
    RGColunas->setItemIndex(kColunasInicial);

    txtAngulo = new Edit(panel);
    txtAngulo->setObjectName(QStringLiteral("txtAngulo"));
    txtAngulo->setText(QStringLiteral("0"));
    txtAngulo->setMaximumWidth(kCaixaNumeroLargura);
    txtCopias = new Edit(panel);
    txtCopias->setObjectName(QStringLiteral("txtCopias"));
    // Starts empty, so the line count must be typed before previewing.
    txtCopias->setMaximumWidth(kCaixaNumeroLargura);

    Image1 = new BarcodeSample(panel, kAmostraTamanho);
    Image1->setObjectName(QStringLiteral("Image1"));

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(panel, QStringLiteral("TIPO DE CÓDIGO DE BARRAS"), CBTipo), 0, 0, 1, 2);
    grid->addWidget(CBTipo, 1, 0, 1, 2);
    grid->addWidget(RadioGroup1, 2, 0, 1, 2);
    grid->addWidget(RadioGroup2, 3, 0, 1, 2);
    grid->addWidget(caption(panel, QStringLiteral("ÂNGULO: "), txtAngulo), 4, 0);
    grid->addWidget(txtAngulo, 4, 1);
    grid->addWidget(caption(panel, QStringLiteral("NÚMERO DE LINHAS A SEREM IMPRESSAS"), txtCopias),
                    5, 0);
    grid->addWidget(txtCopias, 5, 1);
    grid->addWidget(RGColunas, 6, 0, 1, 2);
    grid->addWidget(Image1, 7, 0, 1, 2, Qt::AlignHCenter);
    // The empty row below the sample takes the spare height, keeping the choices at the top.
    grid->setRowStretch(8, 1);
    return panel;
}

void TFFiltroDeEtiquetas::connectHandlers() {
    connectHandler(btnVisualizar, &QPushButton::clicked, this,
                   &TFFiltroDeEtiquetas::btnVisualizarClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this,
                   &TFFiltroDeEtiquetas::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFFiltroDeEtiquetas::btnSairClick);
    connectHandler(CBTipo, &QComboBox::currentIndexChanged, this,
                   &TFFiltroDeEtiquetas::CBTipoChange);
    connectHandler(CBImpressao, &QComboBox::currentIndexChanged, this,
                   &TFFiltroDeEtiquetas::CBImpressaoChange);
    connectHandler(CBAlinhamento, &QComboBox::currentIndexChanged, this,
                   &TFFiltroDeEtiquetas::CBAlinhamentoChange);
    connectHandler(RadioGroup1, &DBRadioGroup::clicked, this,
                   &TFFiltroDeEtiquetas::RadioGroup1Click);
    connectHandler(RadioGroup2, &DBRadioGroup::clicked, this,
                   &TFFiltroDeEtiquetas::RadioGroup2Click);
    connectHandler(txtAngulo, &QLineEdit::textChanged, this, &TFFiltroDeEtiquetas::txtAnguloChange);
    // A click on the sample moves the barcode's corner to the clicked point.
    Image1->OnMouseDown = [this](QPoint point) { Image1MouseDown(point); };
    // Any move through the product source refreshes the lookup list.
    connectHandler(DM->DSPRODUTOS, &DataSource::scrolled, this,
                   &TFFiltroDeEtiquetas::showCurrentProduct);
}

// The list shows the product that prints, however it was chosen.
void TFFiltroDeEtiquetas::showCurrentProduct() {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    // A closed or empty product table gives a null key, which clears the list.
    DBLookupComboBox1->setKeyValue(produtos.Active() && !produtos.IsEmpty()
                                       ? produtos.FieldByName(QStringLiteral("CODIGO")).Value()
                                       : QVariant());
}

Form* TFFiltroDeEtiquetas::formVariable() const {
    return FFiltroDeEtiquetas;
}

void TFFiltroDeEtiquetas::FormShow() {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (!produtos.Active())
        produtos.Open();
    // Products are ordered by CODIGO every time the window is shown.
    DM->OrdenarDataSet(produtos, QStringLiteral("CODIGO"));
    if (!DM->TBTMP_ETI->Active())
        DM->TBTMP_ETI->Open();
    // The sample gets its fixed corner, size, digits and angle 0; the symbology and text option
    // come next from CBTipoChange.
    Image1->change([](Barcode& amostra) {
        amostra.TopLeft = kAmostraCanto;
        amostra.Module = kAmostraModulo;
        amostra.Ratio = kAmostraRazao;
        amostra.Height = kAmostraAltura;
        amostra.Text = kAmostraTexto;
        amostra.Angle = 0;
        amostra.ShowTextPosition = BarcodeTextPosition::BottomCenter;
    });
    showCurrentProduct();
    CBTipoChange();
    // The sample is set up first, then CBTipoChange applies the combo boxes' current type and text
    // option to it.
    aplicar_cor();
}

LabelBarcodeSettings TFFiltroDeEtiquetas::barcodeSettings() const {
    const Barcode& amostra = Image1->barcode();
    LabelBarcodeSettings settings;
    // The type and text option come from the combo boxes, while the text position and angle come
    // from the sample, where CBAlinhamentoChange and txtAnguloChange put them.
    settings.type = static_cast<BarcodeType>(CBTipo->currentIndex());
    settings.textOption = static_cast<BarcodeTextOption>(CBImpressao->currentIndex());
    settings.textPosition = amostra.ShowTextPosition;
    settings.angle = amostra.Angle;
    return settings;
}

void TFFiltroDeEtiquetas::CBTipoChange() {
    Image1->change([this](Barcode& amostra) {
        // Both the type and the text option are written here, so a text option change only has to
        // call this.
        amostra.Typ = static_cast<BarcodeType>(CBTipo->currentIndex());
        amostra.ShowText = static_cast<BarcodeTextOption>(CBImpressao->currentIndex());
    });
}

void TFFiltroDeEtiquetas::CBImpressaoChange() {
    CBTipoChange();
}

void TFFiltroDeEtiquetas::CBAlinhamentoChange() {
    Image1->change([this](Barcode& amostra) {
        amostra.ShowTextPosition = static_cast<BarcodeTextPosition>(CBAlinhamento->currentIndex());
    });
}

void TFFiltroDeEtiquetas::RadioGroup1Click() {
    // Any index other than 0, including -1 when nothing is chosen, turns the digits off.
    const bool numeros = RadioGroup1->ItemIndex() == 0;
    CBImpressao->setCurrentIndex(int(numeros ? BarcodeTextOption::Code : BarcodeTextOption::None));
    CBImpressaoChange();
}

void TFFiltroDeEtiquetas::RadioGroup2Click() {
    const int item = RadioGroup2->ItemIndex();
    // -1 means no item is chosen, which has no entry in kPosicaoDoAlinhamento.
    if (item < 0)
        return;
    CBAlinhamento->setCurrentIndex(int(kPosicaoDoAlinhamento[item]));
    CBAlinhamentoChange();
}

void TFFiltroDeEtiquetas::txtAnguloChange() {
    // Text that is not a number gives an angle of 0.
    const double angulo = StrToFloatDef(txtAngulo->Text(), 0.0);
    Image1->change([angulo](Barcode& amostra) { amostra.Angle = angulo; });
}

void TFFiltroDeEtiquetas::Image1MouseDown(QPoint point) {
    // Only the sample moves; barcodeSettings does not read TopLeft, so the sheet's barcodes keep
    // their place.
    Image1->change([point](Barcode& amostra) { amostra.TopLeft = point; });
}

void TFFiltroDeEtiquetas::gerar_etiquetas_temporarias() {
    // With "5", the job gets five identical lines holding the current product's code.
    const int linhas = StrToInt(txtCopias->Text());
    LabelLine etiqueta;
    etiqueta.codigoBarras = DM->TBPRODUTOS->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    // Codes are checked only when lines will print; zero or a negative count makes an empty job
    // with no check.
    if (linhas > 0)
        requireEncodable(barcodeSettings(), etiqueta.codigoBarras);
    // qMax keeps a negative count at zero lines.
    replaceLabelJob(*DM->TBTMP_ETI, std::vector<LabelLine>(qMax(0, linhas), etiqueta));
}

void TFFiltroDeEtiquetas::montar_relatorio() {
    // A new sheet is created on every call and replaces the one FEtiquetas3 pointed to.
    FEtiquetas3 = new TFEtiquetas3(this);
    // The job is rewritten before the sheet's query opens, so the query reads the new lines.
    gerar_etiquetas_temporarias();
    openLabelJobRows(*FEtiquetas3->QEtiquetas);
    const LabelBarcodeSettings settings = barcodeSettings();
    for (int column = 1; column <= 3; ++column)
        settings.applyTo(FEtiquetas3->barcode(column)->barcode());
    placeColumns();
}

// "1 COLUNA": the first barcode in the middle of the line; "2 COLUNAS": the
// first two spread over the line; "3 COLUNAS": as designed.
void TFFiltroDeEtiquetas::placeColumns() {
    TFEtiquetas3& etiquetas = *FEtiquetas3;
    // Radio index 0 to 2 becomes 1 to 3 columns: with "2 COLUNAS", barcode 1 moves to 192, barcode
    // 2 to 480, and barcode 3 is disabled and hidden.
    const int colunas = RGColunas->ItemIndex() + 1;
    if (colunas == 1)
        etiquetas.QRBarcode1->setLeft(kUmaColunaEsquerda);
    if (colunas == 2) {
        etiquetas.QRBarcode1->setLeft(kDuasColunasEsquerda[0]);
        etiquetas.QRBarcode2->setLeft(kDuasColunasEsquerda[1]);
    }
    // With three columns the loop does not run.
    for (int column = colunas + 1; column <= 3; ++column) {
        etiquetas.barcode(column)->setEnabled(false);
        etiquetas.barcode(column)->setVisible(false);
    }
}

// The sheet is prepared once; printing from the preview prints those pages.
void TFFiltroDeEtiquetas::previewSheet() {
    moveFocusToSink();
    montar_relatorio();
    Report& folha = *FEtiquetas3->QuickRep1;
    // The report is prepared once and the preview shows those prepared pages.
    folha.Prepare();
    folha.PreviewPrepared();
}

void TFFiltroDeEtiquetas::btnVisualizarClick() {
    previewSheet();
}

void TFFiltroDeEtiquetas::btnImprimirClick() {
    // Both buttons open the same preview; the sheet is printed from there.
    previewSheet();
}

void TFFiltroDeEtiquetas::btnSairClick() {
    close();
}
