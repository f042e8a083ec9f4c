/*
 * A search window over the shared product list DM->TBPRODUTOS. Each change to the search box
 * filters the list, and Enter or Down moves focus to the grid. A click on a row copies its
 * description, sale price and barcode into read-only boxes. Imprimir fills the thermal template
 * from the list's current row and sends it to the label queue named in the installation settings.
 * Showing the window opens the list if it is closed, and closing drops the filter so the list is
 * whole again for other windows.
 */
#include "stock/UImpressaoZebraTLP2844.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ProductSearch.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/Field.h"
#include "platform/sys/FormatSettings.h"
#include "platform/sys/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/WindowParts.h"
#include "stock/ThermalLabel.h"

namespace {

// Field names read from TBPRODUTOS; kPrecoVenda is also the name textoDoCampo compares against to
// pick the number format.
const QString kPrecoVenda = QStringLiteral("PRECO_VENDA");
const QString kDescricao = QStringLiteral("DESCRICAO");
const QString kCodigoBarras = QStringLiteral("CODIGOBARRAS");

struct Coluna {
    const char* field;
    const char* title;
};
// Grid columns in display order, field name then title; field names go through fromLatin1, so they
// must stay plain ASCII, while titles are UTF-8.
const Coluna kColunas[] = {
    {"CODIGO", "CÓD."},
    {"CODIGOBARRAS", "CÓD. BARRAS"},
    {"DESCRICAO", "DESCRIÇÃO"},
    {"REFERENCIA", "REFERÊNCIA"},
    {"PRECO_COMPRA", "PR. COMPRA"},
    {"PRECO_VENDA", "PR. VENDA"},
    {"ESTOQUEATUAL", "ESTOQUE ATUAL"},
    {"UNIDADE", "UNIDADE"},
    {"COR", "COR"},
    {"MODELO", "MODELO"},
    {"TAMANHO", "TAMANHO"},
};

const QString kInstrucao = QStringLiteral(
    "APÓS EFETUAR A BUSCA DO PRODUTO DESEJADO, SELECIONE ELE NO GRADE ABAIXO E CLIQUE EM "
    "IMPRIMIR.");

// A field's plain text; a price in the shortest number form.
QString textoDoCampo(ClientDataset& produtos, const QString& nome) {
    Field& field = produtos.FieldByName(nome);
    // A sale price of 12.50 shows as "12.5" and one of 10.00 as "10"; every other field keeps its
    // string form.
    return nome == kPrecoVenda ? FloatToStr(field.AsFloat()) : field.AsString();
}

Edit* displayBox(QWidget* parent, const char* name) {
    // Read-only, so the boxes only mirror the clicked row and cannot be typed into.
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

TFImpressaoZebraTLP2844::TFImpressaoZebraTLP2844(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FImpressaoZebraTLP2844"));
    setWindowTitle(QStringLiteral("Impressão Zebra TLP 2844"));
    // Widgets are built first because the handlers below are connected to their pointers.
    buildWindow();
    using W = TFImpressaoZebraTLP2844;
    connectHandler(txtBusca, &QLineEdit::textChanged, this, &W::txtBuscaChange);
    connectHandler(DBGrid1, &QAbstractItemView::clicked, this, &W::DBGrid1CellClick);
    connectHandler(btnImprimir, &QPushButton::clicked, this, &W::btnImprimirClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &W::btnSairClick);
    // txtBuscaKeyDown returns true only for Enter or Down, after it has moved focus to the grid.
    txtBusca->OnKeyDown = [this](QKeyEvent& key) { return txtBuscaKeyDown(key); };
}

void TFImpressaoZebraTLP2844::buildWindow() {
    txtBusca = new Edit(this);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    // Typed text is upper-cased, and txtBuscaChange upper-cases again, so the search always
    // receives capitals.
    txtBusca->setCharCase(CharCase::Upper);
    lblInstrucao = new QLabel(kInstrucao, this);
    lblInstrucao->setWordWrap(true);
    QFont negrito = lblInstrucao->font();
    negrito.setBold(true);
    lblInstrucao->setFont(negrito);
    lblInstrucao->setStyleSheet(QStringLiteral("color: blue"));
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Whole-row selection makes the clicked row the list's current product.
    DBGrid1->setRowSelect(true);
    for (const Coluna& coluna : kColunas)
        DBGrid1->addColumn(QString::fromLatin1(coluna.field), QString::fromUtf8(coluna.title));
    DBGrid1->setDataSource(DM->DSPRODUTOS);
    txtDescricao = displayBox(this, "txtDescricao");
    txtPreco = displayBox(this, "txtPreco");
    txtCodigoBarras = displayBox(this, "txtCodigoBarras");
    btnImprimir = makeButton(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("BUSCA:"), this));
    busca->addWidget(txtBusca, 1);
    auto* caixas = new QGridLayout;
    caixas->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO"), this), 0, 0);
    caixas->addWidget(new QLabel(QStringLiteral("PREÇO"), this), 0, 1);
    caixas->addWidget(new QLabel(QStringLiteral("CÓDIGO DE BARRAS"), this), 0, 2);
    caixas->addWidget(txtDescricao, 1, 0);
    caixas->addWidget(txtPreco, 1, 1);
    caixas->addWidget(txtCodigoBarras, 1, 2);
    // The description column gets three fifths of the width, and price and barcode one fifth each.
    caixas->setColumnStretch(0, 3);
    caixas->setColumnStretch(1, 1);
    caixas->setColumnStretch(2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(lblInstrucao);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(caixas);
    layout->addLayout(botoes);
    resize(900, 520);
}

Form* TFImpressaoZebraTLP2844::formVariable() const {
    return FImpressaoZebraTLP2844;
}

void TFImpressaoZebraTLP2844::FormShow() {
    aplicar_cor();
    txtBusca->setFocus(Qt::OtherFocusReason);
    // The list is opened only when closed, so an open list keeps its current row.
    if (!DM->TBPRODUTOS->Active())
        DM->TBPRODUTOS->Open();
}

void TFImpressaoZebraTLP2844::FormClose() {
    // Both the flag and the predicate are cleared, so no leftover search narrows the list after
    // this window.
    DM->TBPRODUTOS->setFiltered(false);
    DM->TBPRODUTOS->setFilterPredicate({});
}

void TFImpressaoZebraTLP2844::txtBuscaChange() {
    // Runs on every keystroke and re-filters the whole list with this window's own search cascade.
    applyProductSearch(*DM->TBPRODUTOS, thermalLabelSearch(), txtBusca->text().toUpper());
}

bool TFImpressaoZebraTLP2844::txtBuscaKeyDown(QKeyEvent& key) {
    // Any other key returns false and is left to the box.
    if (!isEnterKey(key) && key.key() != Qt::Key_Down)
        return false;
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFImpressaoZebraTLP2844::DBGrid1CellClick() {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    // With an empty list, for example when the search matches nothing, the boxes keep their last
    // values.
    if (produtos.IsEmpty())
        return;
    txtDescricao->setText(textoDoCampo(produtos, kDescricao));
    txtPreco->setText(textoDoCampo(produtos, kPrecoVenda));
    txtCodigoBarras->setText(textoDoCampo(produtos, kCodigoBarras));
}

QStringList TFImpressaoZebraTLP2844::etiqueta() const {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    return fillThermalTemplate(thermalLabelTemplate(),
                               [&produtos](const QString& nome) -> std::optional<QString> {
                                   // A name in the template that is not a field of the list yields
                                   // no value, and fillThermalTemplate decides what to do with it.
                                   if (produtos.FindField(nome) == nullptr)
                                       return std::nullopt;
                                   return textoDoCampo(produtos, nome);
                               });
}

// Nothing is written or sent for a product the label cannot carry or when no
// label printer is set up.
void TFImpressaoZebraTLP2844::btnImprimirClick() {
    ClientDataset& produtos = *DM->TBPRODUTOS;
    if (produtos.IsEmpty())
        return;
    // The barcode check runs before the queue is read and before the template is filled.
    requireThermalBarcode(produtos.FieldByName(kCodigoBarras).AsString());
    // Prints the list's current row, not the text in the boxes, which change only on a click.
    sendThermalLabel(InstallationSettings::current().thermalLabelQueue(), etiqueta());
}

void TFImpressaoZebraTLP2844::btnSairClick() {
    close();
}
