/*
 * Builds the merchandise-exchange window from two panels stacked in one QStackedLayout: a period
 * filter over a sales grid, then a sale's code with two item grids and arrow buttons between them.
 * The builders only create and place widgets, storing each in its public member. No button is
 * connected and no grid is filled here.
 */
#include "stock/UTrocaMercadorias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Edit.h"
#include "platform/ui/WindowParts.h"

TFTrocaMercadorias::TFTrocaMercadorias(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FTrocaMercadorias"));
    setWindowTitle(QStringLiteral("Troca de Mercadorias"));
    // Panel order matters: the sales panel, added first, is index 0 and is what the stacked layout
    // shows when the window opens; the items panel is index 1.
    paineis = new QStackedLayout(this);
    paineis->addWidget(buildSalesPanel());
    paineis->addWidget(buildItemsPanel());
}

QWidget* TFTrocaMercadorias::buildSalesPanel() {
    auto* panel = new QWidget(this);
    txtDataInicial = new Edit(panel);
    // The default period, 01/01/2000 to 31/12/2100, is wide enough that a filter with untouched
    // dates covers every sale.
    txtDataInicial->setText(QStringLiteral("01/01/2000"));
    txtDataFinal = new Edit(panel);
    txtDataFinal->setText(QStringLiteral("31/12/2100"));
    btnFiltrarVendas = makeButton(panel, "btnFiltrarVendas", QStringLiteral("Filtrar Vendas"));
    gridVendas = new QTableWidget(panel);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período de "), panel));
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral(" a "), panel));
    periodo->addWidget(txtDataFinal);
    periodo->addWidget(btnFiltrarVendas);
    periodo->addStretch(1);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(periodo);
    layout->addWidget(gridVendas, 1);
    return panel;
}

QWidget* TFTrocaMercadorias::buildItemsPanel() {
    auto* panel = new QWidget(this);
    txtCodigoVenda = new Edit(panel);
    // The sale's code is shown but cannot be typed; nothing in this file writes it.
    txtCodigoVenda->setReadOnly(true);
    gridPodemSerTrocados = new QTableWidget(panel);
    gridTrocados = new QTableWidget(panel);
    btnTrocar = makeButton(panel, "btnTrocar", QStringLiteral("→"));
    btnDestrocar = makeButton(panel, "btnDestrocar", QStringLiteral("←"));
    btnSalvar = makeButton(panel, "btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = makeButton(panel, "btnCancelar", QStringLiteral("Cancelar"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Código da Venda"), panel), 0, 0);
    grid->addWidget(txtCodigoVenda, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Itens que Podem ser Trocados"), panel), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Itens Trocados"), panel), 1, 2);
    // The exchangeable-items grid spans columns 0 and 1, so the arrows sit in column 2 and the
    // exchanged grid sits in column 3.
    grid->addWidget(gridPodemSerTrocados, 2, 0, 1, 2);
    auto* setas = new QVBoxLayout;
    setas->addStretch(1);
    setas->addWidget(btnTrocar);
    setas->addWidget(btnDestrocar);
    setas->addStretch(1);
    grid->addLayout(setas, 2, 2);
    grid->addWidget(gridTrocados, 2, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    // Save and Cancel span all four columns and are pushed to the right by the stretch before
    // them.
    grid->addLayout(botoes, 3, 0, 1, 4);
    return panel;
}

// Returns the global guarded pointer, which is null once the window has been destroyed.
Form* TFTrocaMercadorias::formVariable() const {
    return FTrocaMercadorias;
}
