/*
 * Configures and prints labels for the product under DBGrid1's cursor in DM->DSPRODUTOS. The boxes
 * hold the page size and margins, both labels' positions, whether the second label shows, and a
 * font. FormShow fills them from Etiqueta_Config.txt in the install folder, and btnSalvar writes
 * them back in the same sixteen-line order. Imprimir and Visualizar both go through
 * prepararEtiquetas. It builds a new TFEtiquetas4, applies the page, positions and font, refills
 * DM->TBTMP_ETI with txtCopias lines of the product's barcode, opens them into the report and
 * prepares it.
 */
#include "stock/UFiltroImpressaoEtiqueta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/sys/FormatSettings.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "stock/LabelJob.h"

namespace {

const QString kArquivoConfiguracao = QStringLiteral("Etiqueta_Config.txt");
const QStringList kFolhas = {"A4 210 x 297 mm", "A5 148 x 210 mm", "Custom Size"};
// The sheet choice starts on the custom size; lerPagina takes the printed page size from LARGURA
// and ALTURA.
const QString kFolhaInicial = QStringLiteral("Custom Size");
const QStringList kModos = {"Portrait", "Landscape"};
const QString kVisivel = QStringLiteral("true");
const QString kInvisivel = QStringLiteral("false");

// Lines of Etiqueta_Config.txt (1-based, as the file is read by people).
enum Linha {
    // Sixteen lines, numbered from 1; configuracao must list its values in this same order, or a
    // saved file would read back into the wrong boxes.
    kLinhaFolha = 1,
    kLinhaLargura,
    kLinhaAltura,
    kLinhaModo,
    kLinhaEsquerda,
    kLinhaDireita,
    kLinhaAcima,
    kLinhaAbaixo,
    kLinhaFonteNome,
    kLinhaFonteTamanho,
    kLinhaDistancia1,
    kLinhaDistancia2,
    kLinhaVisivel,
    kLinhaTopo1,
    kLinhaTopo2,
    kLinhaLarguraLinha,
};

// The font dialog starts on the labels' own font.
constexpr int kFonteInicialPontos = 7;
// Fixed width of every numeric box that numberBox makes.
constexpr int kCaixaNumeroLargura = 70;

Edit* numberBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(kCaixaNumeroLargura);
    return box;
}

void addCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box) {
    // The caption gets the box's parent, is set as the box's buddy, and sits in the column to the
    // left of the box.
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
}

// A label's left: empty leaves the label where the design puts it.
std::optional<int> optionalInt(const QString& text) {
    // Example: "" gives nullopt and "15" gives 15; any other non-number ends with StrToInt's
    // error.
    if (text.isEmpty())
        return std::nullopt;
    return StrToInt(text);
}

}  // namespace

TFFiltroImpressaoEtiqueta::TFFiltroImpressaoEtiqueta(QWidget* owner)
    : Form(owner), fonte_(QStringLiteral("Arial"), kFonteInicialPontos) {
    setObjectName(QStringLiteral("FFiltroImpressaoEtiqueta"));
    setWindowTitle(QStringLiteral("Configurações de Impressão das Etiquetas"));
    auto* settings = new QWidget(this);
    buildPage(settings);
    // buildPage must run first, because buildLabels takes the grid layout that buildPage installs
    // on this panel.
    buildLabels(settings);
    buildProducts();
    btnSalvar = makeButton(this, "btnSalvar", QStringLiteral("Salvar"));
    btnProsseguir = makeButton(this, "btnProsseguir", QStringLiteral("Imprimir"));
    btnVisualizar = makeButton(this, "btnVisualizar", QStringLiteral("Visualizar"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* button : {btnSalvar, btnProsseguir, btnVisualizar, btnSair})
        botoes->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(new QLabel(QStringLiteral("SELECIONE UM PRODUTO"), this));
    // The product grid takes the spare height; its current row is the product whose barcode
    // prints.
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
    connectHandlers();
}

void TFFiltroImpressaoEtiqueta::buildPage(QWidget* panel) {
    CBFolha = new ComboBox(panel);
    CBFolha->setObjectName(QStringLiteral("CBFolha"));
    CBFolha->setStyle(ComboStyle::DropDown);
    CBFolha->setItems(kFolhas);
    CBFolha->setText(kFolhaInicial);
    txtLargura = numberBox(panel, "txtLargura");
    txtAltura = numberBox(panel, "txtAltura");
    CBModo = new ComboBox(panel);
    CBModo->setObjectName(QStringLiteral("CBModo"));
    CBModo->setStyle(ComboStyle::DropDown);
    CBModo->setItems(kModos);
    CBModo->setText(kModos.first());
    txtEsquerda = numberBox(panel, "txtEsquerda");
    txtDireita = numberBox(panel, "txtDireita");
    txtAcima = numberBox(panel, "txtAcima");
    txtAbaixo = numberBox(panel, "txtAbaixo");
    btnFonte = makeButton(panel, "btnFonte", QStringLiteral("Fonte "));
    txtLarguraLinha = numberBox(panel, "txtLarguraLinha");
    txtNumeroCopias = numberBox(panel, "txtNumeroCopias");
    txtNumeroCopias->setText(QStringLiteral("1"));
    // The lines printed: always one line of two labels.
    txtCopias = new Edit(panel);
    txtCopias->setObjectName(QStringLiteral("txtCopias"));
    txtCopias->setText(QStringLiteral("1"));
    // Width 0 keeps the box in the layout but out of sight; gerar_etiquetas_temporarias reads it
    // as the number of lines to print.
    txtCopias->setFixedWidth(0);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    addCaptioned(grid, 0, 0, QStringLiteral("TIPO DE FOLHA:"), CBFolha);
    grid->addWidget(CBModo, 0, 2, 1, 2);
    addCaptioned(grid, 1, 0, QStringLiteral("LARGURA:"), txtLargura);
    addCaptioned(grid, 1, 2, QStringLiteral("ALTURA:"), txtAltura);
    addCaptioned(grid, 2, 0, QStringLiteral("À ESQUERDA:"), txtEsquerda);
    addCaptioned(grid, 2, 2, QStringLiteral("À DIREITA:"), txtDireita);
    addCaptioned(grid, 3, 0, QStringLiteral("ACIMA:"), txtAcima);
    addCaptioned(grid, 3, 2, QStringLiteral("ABAIXO:"), txtAbaixo);
    addCaptioned(grid, 4, 0, QStringLiteral("LAGURA DA LINHA DE IMPRESSÃO "), txtLarguraLinha);
    addCaptioned(grid, 4, 2, QStringLiteral("NÚMERO DE CÓPIAS "), txtNumeroCopias);
    grid->addWidget(btnFonte, 5, 0, Qt::AlignLeft);
    grid->addWidget(txtCopias, 5, 1);
    // Columns 0 to 3 hold the page boxes and columns 4 and 5 the two label groups; column 6 takes
    // the spare width so the rest stays packed to the left.
    grid->setColumnStretch(6, 1);
}

void TFFiltroImpressaoEtiqueta::buildLabels(QWidget* panel) {
    // Relies on buildPage having already set a QGridLayout on this panel.
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    // Pointers to the member pointers, so the loop sets txtDistanciaMargem1 and txtTopo1 for label
    // 1, and the matching pair for label 2.
    Edit** boxes[2][2] = {{&txtDistanciaMargem1, &txtTopo1}, {&txtDistanciaMargem2, &txtTopo2}};
    const char* names[2][2] = {{"txtDistanciaMargem1", "txtTopo1"},
                               {"txtDistanciaMargem2", "txtTopo2"}};
    for (int n = 0; n < 2; ++n) {
        auto* etiqueta = new QGroupBox(QStringLiteral("ETIQUETA %1 ").arg(n + 1), panel);
        auto* campos = new QGridLayout(etiqueta);
        *boxes[n][0] = numberBox(etiqueta, names[n][0]);
        *boxes[n][1] = numberBox(etiqueta, names[n][1]);
        addCaptioned(campos, 0, 0, QStringLiteral("DISTÂNCIA DA MARGEM"), *boxes[n][0]);
        addCaptioned(campos, 1, 0, QStringLiteral("DISTÂNCIA DO TOPO"), *boxes[n][1]);
        // Each group spans the grid's six rows in its own column: column 4 for label 1, column 5
        // for label 2.
        grid->addWidget(etiqueta, 0, 4 + n, 6, 1, Qt::AlignTop);
        // Only the second label gets a visibility box, and it starts checked.
        if (n == 1) {
            CBEtiqueta2Visivel = new QCheckBox(QStringLiteral("Visível"), etiqueta);
            CBEtiqueta2Visivel->setObjectName(QStringLiteral("CBEtiqueta2Visivel"));
            CBEtiqueta2Visivel->setChecked(true);
            campos->addWidget(CBEtiqueta2Visivel, 2, 0, 1, 2);
        }
    }
}

void TFFiltroImpressaoEtiqueta::buildProducts() {
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓD."));
    DBGrid1->addColumn(QStringLiteral("CODIGOBARRAS"), QStringLiteral("CÓD. BARRAS"));
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"));
    DBGrid1->addColumn(QStringLiteral("REFERENCIA"), QStringLiteral("REFERÊNCIA"));
    DBGrid1->addColumn(QStringLiteral("PRECO_VENDA"), QStringLiteral("PR. VENDA"));
    DBGrid1->setDataSource(DM->DSPRODUTOS);
}

void TFFiltroImpressaoEtiqueta::connectHandlers() {
    connectHandler(btnSalvar, &QPushButton::clicked, this,
                   &TFFiltroImpressaoEtiqueta::btnSalvarClick);
    connectHandler(btnFonte, &QPushButton::clicked, this,
                   &TFFiltroImpressaoEtiqueta::btnFonteClick);
    connectHandler(btnProsseguir, &QPushButton::clicked, this,
                   &TFFiltroImpressaoEtiqueta::btnProsseguirClick);
    connectHandler(btnVisualizar, &QPushButton::clicked, this,
                   &TFFiltroImpressaoEtiqueta::btnVisualizarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFFiltroImpressaoEtiqueta::btnSairClick);
}

Form* TFFiltroImpressaoEtiqueta::formVariable() const {
    return FFiltroImpressaoEtiqueta;
}

void TFFiltroImpressaoEtiqueta::FormShow() {
    // Reset on every showing, so the report keeps its own font unless the font dialog is opened
    // during this showing.
    fonteEscolhida_ = false;
    // Each dataset is opened only if it is closed.
    for (ClientDataset* dataset : {DM->TBPRODUTOS, DM->TBEMPRESA, DM->TBTMP_ETI}) {
        if (!dataset->Active())
            dataset->Open();
    }
    txtCopias->setFocus();
    // When readLines gives nothing, the boxes keep the defaults set in the constructor.
    if (const auto linhas = readLines(installFilePath(kArquivoConfiguracao)))
        lerConfiguracao(*linhas);
}

// Line by line in the file's order; a line 10 that is no whole number (or a
// file of fewer than ten lines) ends with the conversion error, the boxes of
// the lines after it left as they were.
void TFFiltroImpressaoEtiqueta::lerConfiguracao(const QStringList& linhas) {
    auto linha = [&linhas](int numero) { return linhas.value(numero - 1); };
    CBFolha->setText(linha(kLinhaFolha));
    txtLargura->setText(linha(kLinhaLargura));
    txtAltura->setText(linha(kLinhaAltura));
    CBModo->setText(linha(kLinhaModo));
    txtEsquerda->setText(linha(kLinhaEsquerda));
    txtDireita->setText(linha(kLinhaDireita));
    txtAcima->setText(linha(kLinhaAcima));
    txtAbaixo->setText(linha(kLinhaAbaixo));
    fonte_.setFamily(linha(kLinhaFonteNome));
    fonte_.setPointSize(StrToInt(linha(kLinhaFonteTamanho)));
    txtDistanciaMargem1->setText(linha(kLinhaDistancia1));
    txtDistanciaMargem2->setText(linha(kLinhaDistancia2));
    // Anything other than exactly "true" unchecks label 2.
    CBEtiqueta2Visivel->setChecked(linha(kLinhaVisivel) == kVisivel);
    txtTopo1->setText(linha(kLinhaTopo1));
    txtTopo2->setText(linha(kLinhaTopo2));
    txtLarguraLinha->setText(linha(kLinhaLarguraLinha));
}

QStringList TFFiltroImpressaoEtiqueta::configuracao() const {
    return {CBFolha->Text(),
            txtLargura->Text(),
            txtAltura->Text(),
            CBModo->Text(),
            txtEsquerda->Text(),
            txtDireita->Text(),
            txtAcima->Text(),
            txtAbaixo->Text(),
            fonte_.family(),
            QString::number(fonte_.pointSize()),
            txtDistanciaMargem1->Text(),
            txtDistanciaMargem2->Text(),
            CBEtiqueta2Visivel->isChecked() ? kVisivel : kInvisivel,
            txtTopo1->Text(),
            txtTopo2->Text(),
            txtLarguraLinha->Text()};
}

void TFFiltroImpressaoEtiqueta::btnSalvarClick() {
    // Saves the boxes exactly as typed; none of them is checked for being a number here.
    writeLinesCrLf(installFilePath(kArquivoConfiguracao), configuracao());
}

// Opening the dialog is what lets the report take the font, confirmed or not.
void TFFiltroImpressaoEtiqueta::btnFonteClick() {
    // A cancelled dialog leaves fonte_ as it was, yet the flag still makes prepararEtiquetas apply
    // it.
    if (const auto escolhida = chooseFont(this, fonte_))
        fonte_ = *escolhida;
    fonteEscolhida_ = true;
}

void TFFiltroImpressaoEtiqueta::gerar_etiquetas_temporarias() {
    // The line count comes from the hidden copies box, and qMax turns a negative count into an
    // empty job. Example: "1" gives one line, and "-2" gives none.
    const int linhas = StrToInt(txtCopias->Text());
    LabelLine etiqueta;
    // Each line carries only the current product's barcode, and replaceLabelJob drops whatever the
    // job held before.
    etiqueta.codigoBarras = DM->TBPRODUTOS->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    replaceLabelJob(*DM->TBTMP_ETI, std::vector<LabelLine>(qMax(0, linhas), etiqueta));
}

EtiquetaPosicoes TFFiltroImpressaoEtiqueta::posicoes() const {
    EtiquetaPosicoes posicoes;
    // The lefts may be left empty; both tops must be whole numbers.
    posicoes.esquerda1 = optionalInt(txtDistanciaMargem1->Text());
    posicoes.esquerda2 = optionalInt(txtDistanciaMargem2->Text());
    posicoes.topo1 = StrToInt(txtTopo1->Text());
    posicoes.topo2 = StrToInt(txtTopo2->Text());
    posicoes.etiqueta2Visivel = CBEtiqueta2Visivel->isChecked();
    return posicoes;
}

void TFFiltroImpressaoEtiqueta::lerPagina(Report& relatorio) const {
    // All six values, in millimetres, are converted before the report changes, so one bad box
    // leaves the page size and margins untouched.
    const int largura = StrToInt(txtLargura->Text());
    const int altura = StrToInt(txtAltura->Text());
    const int esquerda = StrToInt(txtEsquerda->Text());
    const int direita = StrToInt(txtDireita->Text());
    const int acima = StrToInt(txtAcima->Text());
    const int abaixo = StrToInt(txtAbaixo->Text());
    relatorio.setPaperSizeMm(largura, altura);
    relatorio.setMarginsMm(esquerda, acima, direita, abaixo);
}

// Everything typed is read before the job is touched: a box that is no whole
// number stops here, with nothing prepared.
TFEtiquetas4& TFFiltroImpressaoEtiqueta::prepararEtiquetas() {
    moveFocusToSink();
    // A new report window, owned by this form, is built on each run.
    FEtiquetas4 = new TFEtiquetas4(this);
    TFEtiquetas4& etiquetas = *FEtiquetas4;
    lerPagina(*etiquetas.QuickRep1);
    etiquetas.posicoes = posicoes();
    LabelBarcodeSettings codigo;
    codigo.textOption = etiquetas.AsBarcode1.ShowText;
    codigo.textPosition = etiquetas.AsBarcode1.ShowTextPosition;
    // The current product's barcode is checked with the report's own text option and position
    // before gerar_etiquetas_temporarias replaces the job.
    requireEncodable(codigo,
                     DM->TBPRODUTOS->FieldByName(QStringLiteral("CODIGOBARRAS")).AsString());
    gerar_etiquetas_temporarias();
    openLabelJobRows(*etiquetas.QEtiquetas);
    // The font is applied only if the dialog was opened during this showing.
    if (fonteEscolhida_)
        etiquetas.setReportFont(fonte_);
    // The report is prepared here, so both buttons print or preview pages that are already
    // prepared.
    etiquetas.QuickRep1->Prepare();
    return etiquetas;
}

void TFFiltroImpressaoEtiqueta::btnProsseguirClick() {
    prepararEtiquetas().QuickRep1->PrintPrepared();
}

void TFFiltroImpressaoEtiqueta::btnVisualizarClick() {
    // The copy count is read before preparing, so a non-number stops before any report window is
    // built. Example: "2" previews with the copy count set to 2.
    const int copias = StrToInt(txtNumeroCopias->Text());
    TFEtiquetas4& etiquetas = prepararEtiquetas();
    etiquetas.QuickRep1->setCopies(copias);
    etiquetas.QuickRep1->PreviewPrepared();
}

void TFFiltroImpressaoEtiqueta::btnSairClick() {
    close();
}
