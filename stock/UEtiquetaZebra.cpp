/*
 * Builds the window for printing product barcode labels on a Zebra printer: a product text box, a
 * product grid with fixed columns, and three buttons. The grid takes its columns from kColunas in
 * table order. Its pointer is kept in FEtiquetaZebra.
 */
#include "stock/UEtiquetaZebra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/DBGrid.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"

namespace {

// Each pair is a field name and its grid header. Headers are read as UTF-8 for their accents;
// field names as Latin-1.
const char* const kColunas[][2] = {
    {"CODIGO", "CÓD."},
    {"CODIGOBARRAS", "CODIGOBARRAS"},
    {"DESCRICAO", "DESCRIÇÃO"},
    {"UNIDADE", "UNIDADE"},
    {"REFERENCIA", "REFERÊNCIA"},
    {"ESTOQUEATUAL", "ESTOQUE ATUAL"},
    {"PRECO_COMPRA", "PR. COMPRA"},
    {"PRECO_VENDA", "PR. VENDA"},
};

}  // namespace

TFEtiquetaZebra::TFEtiquetaZebra(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FEtiquetaZebra"));
    setWindowTitle(QStringLiteral("Impressão de Código de Barras na Impressora Zebra"));
    txtProduto = new Edit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const auto& coluna : kColunas)
        DBGrid1->addColumn(QString::fromLatin1(coluna[0]), QString::fromUtf8(coluna[1]));
    btnSelecionarTodos = makeButton(this, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnImprimir =
        makeButton(this, "btnImprimir",
                   QStringLiteral("Imprimir produto(s) listados acima na impressora Zebra"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));
    auto* produto = new QHBoxLayout;
    produto->addWidget(new QLabel(QStringLiteral("PRODUTO:"), this));
    produto->addWidget(txtProduto, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnSelecionarTodos);
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(produto);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(botoes);
}

Form* TFEtiquetaZebra::formVariable() const {
    return FEtiquetaZebra;
}
