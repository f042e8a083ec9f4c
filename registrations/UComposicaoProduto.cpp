/*
 * Provides the group box, placed in a product registration window, that lists and edits the raw
 * materials composing the current product. TBITEM_MAT_PROD reads the product's items together with
 * the raw-material names, and reabrir reloads it whenever the box is shown or the product dataset
 * scrolls while visible. Items are inserted, changed and deleted directly in
 * TITEM_MATERIA_DO_PRODUTO through parameterised queries. The list is then reloaded, and the
 * product row's CUSTO_EM_MATERIA and PRECO_COMPRA are rewritten, putting the row into edit if it
 * was browsing. Item buttons act only while the product window's Novo button is disabled.
 */
#include "registrations/UComposicaoProduto.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/ModeVariables.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "forms/MenuWindows.h"
#include "forms/RegistrationWindow.h"
#include "platform/data/ClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "platform/data/Transaction.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetChoiceList.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/InputBehaviour.h"
#include "platform/ui/Seams.h"
#include "platform/ui/TypedNumbers.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kTabela = QStringLiteral("TITEM_MATERIA_DO_PRODUTO");
// Two fixed decimals with no thousands grouping; for example, 12345.678 becomes 12345.68, with the
// decimal sign taken from the format settings.
const QString kNumero = QStringLiteral("########0.00");
const QString kMateriaPrima = QStringLiteral("TFMateriaPrima");
const QString kItemSumiu =
    QStringLiteral("Este item foi excluído por outro usuário. Nada foi gravado.");

// A number typed in a box, read with "0" in front (an empty box reads 0).
double numero(const Edit& box) {
    return typedDecimal(box);
}

struct MateriaPrima {
    QString nome;
    double precoCompra = 0;
};

// The raw material of a code, read from the database.
std::optional<MateriaPrima> lerMateriaPrima(qint64 codigo) {
    // Returns nullopt when no row has the code. A blank code box reads as 0 and so finds nothing
    // unless some raw material is stored with code 0.
    Query consulta(*DM->SQLConnection1);
    consulta.SQL() << QStringLiteral("select NOME, PRECO_COMPRA from TMATERIA_PRIMA")
                   << QStringLiteral("where CODIGO = :codigo");
    consulta.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    consulta.Open();
    if (consulta.Eof())
        return std::nullopt;
    return MateriaPrima{consulta.FieldByName(QStringLiteral("NOME")).AsString(),
                        consulta.FieldByName(QStringLiteral("PRECO_COMPRA")).AsFloat()};
}

// The stored subtotals of a product's items.
double somaSubtotais(qint64 produto) {
    return Query::scalarFloat(*DM->SQLConnection1,
                              QStringLiteral("select sum(SUBTOTAL) from TITEM_MATERIA_DO_PRODUTO "
                                             "where PRODUTO = :produto"),
                              {{QStringLiteral("produto"), produto}});
}

// A product's items at today's raw-material prices; items whose raw material
// is gone add nothing.
double somaAPrecosDeHoje(qint64 produto) {
    // This sum differs from somaSubtotais because it uses the current PRECO_COMPRA, not the stored
    // PRECO_UNIT. For example, quantity 2 stored at 5 but now priced at 6 adds 12 here and 10
    // there.
    return Query::scalarFloat(*DM->SQLConnection1,
                              QStringLiteral("select sum(I.QUANTIDADE * M.PRECO_COMPRA) "
                                             "from TITEM_MATERIA_DO_PRODUTO I "
                                             "join TMATERIA_PRIMA M on M.CODIGO = I.MATERIA "
                                             "where I.PRODUTO = :produto"),
                              {{QStringLiteral("produto"), produto}});
}

// The caller supplies the new code. SUBTOTAL is computed here from the same two numbers; for
// example, 3.5 × 2 stores 7.0.
void inserirItem(qint64 codigo, qint64 produto, qint64 materia, double precoUnit,
                 double quantidade) {
    Query insere(*DM->SQLConnection1);
    insere.SQL() << QStringLiteral("insert into TITEM_MATERIA_DO_PRODUTO")
                 << QStringLiteral("(CODIGO, PRODUTO, MATERIA, PRECO_UNIT, QUANTIDADE, SUBTOTAL)")
                 << QStringLiteral("values (:codigo, :produto, :materia, :preco, :qtd, :subtotal)");
    insere.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    insere.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    insere.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    insere.ParamByName(QStringLiteral("preco")).setAsFloat(precoUnit);
    insere.ParamByName(QStringLiteral("qtd")).setAsFloat(quantidade);
    insere.ParamByName(QStringLiteral("subtotal")).setAsFloat(precoUnit * quantidade);
    insere.ExecSQL();
}

// Changes the item of a code; false when no such item is stored any more.
bool alterarItem(qint64 codigo, qint64 materia, double precoUnit, double quantidade) {
    Query altera(*DM->SQLConnection1);
    altera.SQL() << QStringLiteral("update TITEM_MATERIA_DO_PRODUTO")
                 << QStringLiteral("set MATERIA = :materia, PRECO_UNIT = :preco,")
                 << QStringLiteral("QUANTIDADE = :qtd, SUBTOTAL = :subtotal")
                 << QStringLiteral("where CODIGO = :codigo");
    altera.ParamByName(QStringLiteral("materia")).setAsInteger(materia);
    altera.ParamByName(QStringLiteral("preco")).setAsFloat(precoUnit);
    altera.ParamByName(QStringLiteral("qtd")).setAsFloat(quantidade);
    altera.ParamByName(QStringLiteral("subtotal")).setAsFloat(precoUnit * quantidade);
    altera.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    altera.ExecSQL();
    // Zero rows affected means the item's code vanished before the update.
    return altera.RowsAffected() > 0;
}

// The number of rows deleted is not checked, so deleting an item that is already gone does nothing
// and reports nothing.
void excluirItem(qint64 codigo) {
    Query exclui(*DM->SQLConnection1);
    exclui.SQL() << QStringLiteral("delete from TITEM_MATERIA_DO_PRODUTO")
                 << QStringLiteral("where CODIGO = :codigo");
    exclui.ParamByName(QStringLiteral("codigo")).setAsInteger(codigo);
    exclui.ExecSQL();
}

// The items of the product :produto with the names of their raw materials.
const QString kItensDoProduto = QStringLiteral(
    "select I.CODIGO, I.PRODUTO, I.MATERIA, M.NOME as NOME_MATERIA_PRIMA, I.PRECO_UNIT, "
    "I.QUANTIDADE, I.SUBTOTAL from TITEM_MATERIA_DO_PRODUTO I "
    "left join TMATERIA_PRIMA M on M.CODIGO = I.MATERIA "
    "where I.PRODUTO = :produto order by I.CODIGO");

Edit* caixa(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// With autoDefault off, these buttons never become the dialog's default button, so Enter in a box
// does not press one of them.
QPushButton* botao(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The dataset and its data source are children of this box. The product window is held by
// reference and must outlive the box.
ComposicaoProduto::ComposicaoProduto(RegistrationWindow& produto, QWidget* parent)
    : QGroupBox(QStringLiteral("Matérias Primas que Compõem Este Produto"), parent),
      TBITEM_MAT_PROD(new ClientDataset(this)),
      DSITEM_MAT_PROD(new DataSource(TBITEM_MAT_PROD, this)),
      produto_(produto) {
    setObjectName(QStringLiteral("PanelMateriaPrima"));
    TBITEM_MAT_PROD->setConnection(DM->SQLConnection1.get());
    TBITEM_MAT_PROD->setCommandText(kItensDoProduto);
    DBGrid2 = new DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(DSITEM_MAT_PROD);
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    DBGrid2->addColumn(QStringLiteral("MATERIA"), QStringLiteral("CÓD. MAT"), 70);
    DBGrid2->addColumn(QStringLiteral("NOME_MATERIA_PRIMA"),
                       QStringLiteral("NOME DA MATÉRIA PRIMA"), 440);
    DBGrid2->addColumn(QStringLiteral("PRECO_UNIT"), QStringLiteral("PREÇO UNIT."), 100);
    DBGrid2->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("QTD."), 80);
    DBGrid2->addColumn(QStringLiteral("SUBTOTAL"), QStringLiteral("SUBTOTAL"), 100);
    constexpr int kGridHeight = 96;
    DBGrid2->setFixedHeight(kGridHeight);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(DBGrid2, 0, 0);
    // The button column sits at column 1, spanning the grid row and the box row, aligned to the
    // top.
    layout->addWidget(buildButtons(), 0, 1, 2, 1, Qt::AlignTop);
    layout->addWidget(buildBoxes(), 1, 0);
    layout->setColumnStretch(0, 1);
    // Handlers are connected before the initial state is set, and navegar_item_materia starts the
    // box in browsing mode.
    connectHandlers();
    navegar_item_materia();
}

QWidget* ComposicaoProduto::buildBoxes() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    txtCodMat = caixa(area, "txtCodMat");
    CBNomeMateriaPrima = new DatasetChoiceList(area);
    CBNomeMateriaPrima->setObjectName(QStringLiteral("CBNomeMateriaPrima"));
    // The name list is bound to DM->DSMATERIAPRIMA; a successful locate moves DM->TBMATERIAPRIMA,
    // which the name handlers then read.
    CBNomeMateriaPrima->setList(DM->DSMATERIAPRIMA, QStringLiteral("NOME"));
    txtPrecoUnitMat = caixa(area, "txtPrecoUnitMat");
    txtQuantidade = caixa(area, "txtQuantidade");
    txtSubtotalMat = caixa(area, "txtSubtotalMat");
    const std::pair<QWidget*, const char*> boxes[] = {
        {txtCodMat, "CÓD. MAT"},          {CBNomeMateriaPrima, "NOME DA MATÉRIA PRIMA"},
        {txtPrecoUnitMat, "PREÇO UNIT."}, {txtQuantidade, "QTD."},
        {txtSubtotalMat, "SUBTOTAL"},
    };
    int column = 0;
    // Captions go in row 0 and boxes in row 1. The five boxes take columns 0 to 4, leaving column
    // at 5 for the picker button.
    for (const auto& [box, caption] : boxes) {
        auto* label = new QLabel(QString::fromUtf8(caption), area);
        label->setBuddy(box);
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column++);
    }
    // Only column 1, the raw-material name list, stretches.
    grid->setColumnStretch(1, 1);
    btnMateriaPrima = makePickerButton(area, "btnMateriaPrima", QStringLiteral("..."));
    btnMateriaPrima->setToolTip(QStringLiteral("Cadastro de Matérias Primas"));
    btnMateriaPrima->setFixedWidth(32);
    grid->addWidget(btnMateriaPrima, 1, column);
    for (QWidget* box :
         {static_cast<QWidget*>(txtCodMat), static_cast<QWidget*>(txtPrecoUnitMat),
          static_cast<QWidget*>(txtQuantidade), static_cast<QWidget*>(txtSubtotalMat)})
        box->setMaximumWidth(110);
    // The tab order follows the columns from left to right.
    QWidget::setTabOrder(txtCodMat, CBNomeMateriaPrima);
    QWidget::setTabOrder(CBNomeMateriaPrima, txtPrecoUnitMat);
    QWidget::setTabOrder(txtPrecoUnitMat, txtQuantidade);
    QWidget::setTabOrder(txtQuantidade, txtSubtotalMat);
    return area;
}

QWidget* ComposicaoProduto::buildButtons() {
    auto* area = new QWidget(this);
    auto* row = new QVBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    btnNovaMateria = botao(area, "btnNovaMateria", QStringLiteral("Novo"));
    btnAlterarMateria = botao(area, "btnAlterarMateria", QStringLiteral("Alterar"));
    btnSalvarMateria = botao(area, "btnSalvarMateria", QStringLiteral("Salvar"));
    btnCancelarMateria = botao(area, "btnCancelarMateria", QStringLiteral("Cancelar"));
    btnExcluirMateria = botao(area, "btnExcluirMateria", QStringLiteral("Excluir"));
    for (QPushButton* button : {btnNovaMateria, btnAlterarMateria, btnSalvarMateria,
                                btnCancelarMateria, btnExcluirMateria})
        row->addWidget(button);
    return area;
}

void ComposicaoProduto::connectHandlers() {
    using C = ComposicaoProduto;
    connectHandler(btnNovaMateria, &QPushButton::clicked, this, &C::btnNovaMateriaClick);
    connectHandler(btnAlterarMateria, &QPushButton::clicked, this, &C::btnAlterarMateriaClick);
    connectHandler(btnSalvarMateria, &QPushButton::clicked, this, &C::btnSalvarMateriaClick);
    connectHandler(btnCancelarMateria, &QPushButton::clicked, this, &C::btnCancelarMateriaClick);
    connectHandler(btnExcluirMateria, &QPushButton::clicked, this, &C::btnExcluirMateriaClick);
    connectHandler(btnMateriaPrima, &QPushButton::clicked, this, &C::btnMateriaPrimaClick);
    connectHandler(CBNomeMateriaPrima, &QComboBox::activated, this, &C::CBNomeMateriaPrimaClick);
    txtCodMat->OnExit = [this] { txtCodMatExit(); };
    CBNomeMateriaPrima->OnExit = [this] { CBNomeMateriaPrimaExit(); };
    txtPrecoUnitMat->OnExit = [this] { calcularSubtotal(); };
    txtQuantidade->OnExit = [this] { calcularSubtotal(); };
    // Backspace in the name list moves focus with moveFocus(false) and consumes the key; other
    // keys fall through.
    CBNomeMateriaPrima->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        CBNomeMateriaPrima->behaviour().moveFocus(false);
        return true;
    };
    // Enter or Down in the subtotal box saves the item, as if Salvar had been clicked.
    txtSubtotalMat->OnKeyDown = [this](QKeyEvent& key) {
        if (!isEnterKey(key) && key.key() != Qt::Key_Down)
            return false;
        btnSalvarMateria->click();
        return true;
    };
    // The list is reloaded only while the box is visible; showEvent covers scrolls that happen
    // while it is hidden.
    connect(DM->DSPRODUTOS, &DataSource::scrolled, this, [this] {
        if (isVisible())
            runHandler([this] { reabrir(); }, this);
    });
}

void ComposicaoProduto::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // Reloading on every show keeps the list matched to a product that may have changed while the
    // box was hidden.
    runHandler([this] { reabrir(); }, this);
}

bool ComposicaoProduto::produtoEmEdicao() const {
    // Any product state with Novo disabled counts as editing the product.
    return !produto_.btnNovo->isEnabled();
}

bool ComposicaoProduto::itemEmEdicao() const {
    // Cancel is enabled only between editar_item_materia and navegar_item_materia, so this is true
    // while an item is being typed.
    return btnCancelarMateria->isEnabled() && btnCancelarMateria->isVisible();
}

void ComposicaoProduto::reabrir() {
    ClientDataset& produtos = produto_.dataset();
    // With the product dataset closed or empty, the parameter is 0 and the list holds only items
    // stored under product 0.
    const qint64 produto = produtos.Active() && !produtos.IsEmpty() ? produto_.currentCode() : 0;
    TBITEM_MAT_PROD->Close();
    TBITEM_MAT_PROD->ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    TBITEM_MAT_PROD->Open();
    // The money flag is set on PRECO_UNIT and SUBTOTAL after each Open.
    for (const char* money : {"PRECO_UNIT", "SUBTOTAL"})
        TBITEM_MAT_PROD->FieldByName(QString::fromLatin1(money)).setCurrency(true);
    // While an item is being typed, the boxes are left alone so that a reload does not overwrite
    // the typed values.
    if (!itemEmEdicao())
        mostrarItem();
}

// The entry boxes show the current product's selected item, or nothing for a
// product without items: never an item of the product shown before.
void ComposicaoProduto::mostrarItem() {
    ClientDataset& itens = *TBITEM_MAT_PROD;
    const bool vazio = !itens.Active() || itens.IsEmpty();
    // When the list is closed or empty, every box receives an empty string.
    auto valor = [&](const char* coluna) {
        return vazio ? QString() : itens.FieldByName(QString::fromLatin1(coluna)).AsString();
    };
    txtCodMat->setText(valor("MATERIA"));
    CBNomeMateriaPrima->setText(valor("NOME_MATERIA_PRIMA"));
    txtQuantidade->setText(valor("QUANTIDADE"));
    txtPrecoUnitMat->setText(valor("PRECO_UNIT"));
    txtSubtotalMat->setText(valor("SUBTOTAL"));
}

void ComposicaoProduto::navegar_item_materia() {
    // Browsing state: the entry boxes, the picker, Salvar and Cancelar are off. Novo, Alterar and
    // Excluir are on only while the product is being edited.
    for (QWidget* box :
         {static_cast<QWidget*>(txtCodMat), static_cast<QWidget*>(CBNomeMateriaPrima),
          static_cast<QWidget*>(txtPrecoUnitMat), static_cast<QWidget*>(txtQuantidade),
          static_cast<QWidget*>(txtSubtotalMat), static_cast<QWidget*>(btnMateriaPrima),
          static_cast<QWidget*>(btnSalvarMateria), static_cast<QWidget*>(btnCancelarMateria)})
        box->setEnabled(false);
    const bool editando = produtoEmEdicao();
    for (QPushButton* button : {btnNovaMateria, btnAlterarMateria, btnExcluirMateria})
        button->setEnabled(editando);
}

void ComposicaoProduto::editar_item_materia() {
    // Item editing state, the opposite of navegar_item_materia. It also makes itemEmEdicao true
    // until the next call to navegar_item_materia.
    for (QWidget* box :
         {static_cast<QWidget*>(txtCodMat), static_cast<QWidget*>(CBNomeMateriaPrima),
          static_cast<QWidget*>(txtPrecoUnitMat), static_cast<QWidget*>(txtQuantidade),
          static_cast<QWidget*>(txtSubtotalMat), static_cast<QWidget*>(btnMateriaPrima),
          static_cast<QWidget*>(btnSalvarMateria), static_cast<QWidget*>(btnCancelarMateria)})
        box->setEnabled(true);
    for (QPushButton* button : {btnNovaMateria, btnAlterarMateria, btnExcluirMateria})
        button->setEnabled(false);
}

void ComposicaoProduto::btnNovaMateriaClick() {
    if (!produtoEmEdicao()) {
        showInformation(QStringLiteral(
            "É necessário estar em modo de edição para acrescentar itens aos produtos!"));
        return;
    }
    editar_item_materia();
    // novoItem_ tells gravarItem to insert, not update. The quantity starts at 1 so that the
    // subtotal filled from a raw material is its price.
    novoItem_ = true;
    txtCodMat->setText(QString());
    // The name showing the browsed item goes too: a new item starts blank.
    CBNomeMateriaPrima->setText(QString());
    txtPrecoUnitMat->setText(QString());
    txtSubtotalMat->setText(QString());
    txtQuantidade->setText(QStringLiteral("1"));
    txtCodMat->setFocus(Qt::OtherFocusReason);
}

void ComposicaoProduto::btnAlterarMateriaClick() {
    if (!produtoEmEdicao()) {
        showInformation(QStringLiteral(
            "É necessário estar em modo de edição para acrescentar itens ao produto!"));
        return;
    }
    ClientDataset& itens = *TBITEM_MAT_PROD;
    if (!itens.Active() || itens.IsEmpty())
        return;
    novoItem_ = false;
    // The item's CODIGO is saved before editing begins, so the update targets this row even if the
    // list moves later.
    itemAlterado_ = itens.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    // The boxes are refilled from the selected row, so editing starts from the stored values.
    mostrarItem();
    editar_item_materia();
    txtCodMat->setFocus(Qt::OtherFocusReason);
}

void ComposicaoProduto::preencherDaMateria(qint64 codigo) {
    const std::optional<MateriaPrima> materia = lerMateriaPrima(codigo);
    // An unknown code leaves every box as it was.
    if (!materia)
        return;
    CBNomeMateriaPrima->setText(materia->nome);
    txtPrecoUnitMat->setText(FormatFloat(kNumero, materia->precoCompra));
    // The subtotal uses the quantity already typed; for example, quantity 3 at price 2.5 shows
    // 7.50.
    txtSubtotalMat->setText(FormatFloat(kNumero, numero(*txtQuantidade) * materia->precoCompra));
}

void ComposicaoProduto::txtCodMatExit() {
    // The decimal read is truncated to an integer, so 12.7 looks up code 12.
    preencherDaMateria(static_cast<qint64>(numero(*txtCodMat)));
}

void ComposicaoProduto::CBNomeMateriaPrimaClick() {
    // The typed name must locate a row in DM->TBMATERIAPRIMA; codes of 0 or below are ignored.
    if (!CBNomeMateriaPrima->locate(CBNomeMateriaPrima->Text()))
        return;
    const qint64 codigo = DM->TBMATERIAPRIMA->FieldByName(QStringLiteral("CODIGO")).AsInteger();
    if (codigo <= 0)
        return;
    txtCodMat->setText(QString::number(codigo));
    preencherDaMateria(codigo);
}

void ComposicaoProduto::CBNomeMateriaPrimaExit() {
    // Leaving the name list only copies the located code into txtCodMat; the price and subtotal
    // are not filled here.
    if (CBNomeMateriaPrima->locate(CBNomeMateriaPrima->Text()))
        txtCodMat->setText(DM->TBMATERIAPRIMA->FieldByName(QStringLiteral("CODIGO")).AsString());
}

void ComposicaoProduto::calcularSubtotal() {
    txtSubtotalMat->setText(
        FormatFloat(kNumero, numero(*txtPrecoUnitMat) * numero(*txtQuantidade)));
}

bool ComposicaoProduto::gravarItem(qint64 materia, double precoUnit, double quantidade) {
    Connection& banco = *DM->SQLConnection1;
    if (novoItem_) {
        const qint64 produto = produto_.currentCode();
        // insertWithNewCode provides the new item's code, and the item is tied to the product's
        // current code. Inserting always reports true.
        insertWithNewCode(banco, kTabela, [&](qint64 codigo) {
            inserirItem(codigo, produto, materia, precoUnit, quantidade);
        });
        return true;
    }
    // When updating, the result of alterarItem passes through, so false means the item was gone.
    return runOperation(banco,
                        [&] { return alterarItem(itemAlterado_, materia, precoUnit, quantidade); });
}

void ComposicaoProduto::btnSalvarMateriaClick() {
    const double precoUnit = numero(*txtPrecoUnitMat);
    const double quantidade = numero(*txtQuantidade);
    // requireStorable checks the product of price and quantity against txtSubtotalMat before
    // anything is read or written.
    requireStorable(precoUnit * quantidade, *txtSubtotalMat);
    txtSubtotalMat->setText(FormatFloat(kNumero, precoUnit * quantidade));
    const auto materia = static_cast<qint64>(numero(*txtCodMat));
    // When the raw material is unknown, a message is shown and focus returns to the code box. The
    // box stays in item editing, and nothing is stored.
    if (!lerMateriaPrima(materia)) {
        showInformation(QStringLiteral("Matéria Prima Não Encontrada!"));
        txtCodMat->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool gravado = gravarItem(materia, precoUnit, quantidade);
    // The list is reloaded and the box returns to browsing even when the update found nothing, and
    // this happens before the message is shown.
    reabrir();
    navegar_item_materia();
    if (!gravado) {
        showInformation(kItemSumiu);
        return;
    }
    // The cost comes from the stored subtotals of every item of the product.
    aplicarCusto(somaSubtotais(produto_.currentCode()));
}

void ComposicaoProduto::aplicarCusto(double custoMateria) {
    ClientDataset& produto = produto_.dataset();
    // A browsing product row is put into edit so its fields can be assigned; the row is left in
    // edit, not posted.
    if (produto.State() == DatasetState::Browse)
        produto.Edit();
    produto.FieldByName(QStringLiteral("CUSTO_EM_MATERIA")).setAsFloat(custoMateria);
    // PRECO_COMPRA becomes the material cost plus labour; for example, 40 + 15 gives 55.
    produto.FieldByName(QStringLiteral("PRECO_COMPRA"))
        .setAsFloat(custoMateria + produto.FieldByName(QStringLiteral("CUSTO_MAO_OBRA")).AsFloat());
}

void ComposicaoProduto::btnCancelarMateriaClick() {
    // Only the code and quantity boxes are cleared; the others keep their text until mostrarItem
    // runs again.
    txtCodMat->setText(QString());
    txtQuantidade->setText(QString());
    navegar_item_materia();
}

void ComposicaoProduto::btnExcluirMateriaClick() {
    if (!produtoEmEdicao()) {
        showInformation(
            QStringLiteral("É necessário estar em modo de edição para excluir itens do produto!"));
        return;
    }
    // Deleting needs the product to be in edit, the signed-in user to have the delete right, a
    // non-empty list and a confirmation, checked in that order.
    if (!rights::readSignedInUser().mayDelete()) {
        showInformation(
            QStringLiteral("É necessário estar logado como administrador para excluir produtos!"));
        return;
    }
    ClientDataset& itens = *TBITEM_MAT_PROD;
    if (!itens.Active() || itens.IsEmpty() ||
        !confirm(QStringLiteral("Você realmente deseja excluir o registro?")))
        return;
    // The row deleted is the one selected in the list.
    excluirItem(itens.FieldByName(QStringLiteral("CODIGO")).AsInteger());
    reabrir();
    // After a delete, the cost is recomputed at today's raw-material prices, not from the stored
    // subtotals.
    aplicarCusto(somaAPrecosDeHoje(produto_.currentCode()));
}

void ComposicaoProduto::btnMateriaPrimaClick() {
    // The raw-material window opens modally, with the product window as its owner.
    Form& janela = createMenuWindow(kMateriaPrima, &produto_);
    showModal(janela);
    // The code is read from CodigoMateriaPrimaProduto after the modal window closes, and the name,
    // price and subtotal are filled from it.
    txtCodMat->setText(QString::number(CodigoMateriaPrimaProduto));
    preencherDaMateria(CodigoMateriaPrimaProduto);
    focusNextAfter(CBNomeMateriaPrima);
}
