/*
 * Registers suppliers on the shared registration window and also serves as a supplier picker. The
 * config orders and searches by DESCRICAO, names six tables whose rows can block a deletion, and
 * adds a print button. It points the picker at ModoPesquisa and CodigoFornecedorSelecionado,
 * storing the code both on pick and on close. The constructor lays out seventeen edits, a UF list
 * and an observation memo in a three-column grid. It also chains a Backspace shortcut onto the
 * grid's key handler and starts in browsing.
 */
#include "registrations/UFornecedor.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/report/Report.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "registrations/RegistrationFields.h"
#include "registrations/UImpressaoFornecedores.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");

RegistrationConfig fornecedorConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("FORNECEDOR");
    config.caption = QStringLiteral("Cadastro de Fornecedores");
    config.orderColumn = kDescricao;
    config.searchColumn = kDescricao;
    config.searchCaption = QStringLiteral("DESCRIÇÃO: ");
    config.searchBoxName = QStringLiteral("txtDescricao");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir fornecedores!");
    const QString fornecedor = QStringLiteral("FORNECEDOR");
    // Each relation check pairs a caption with a table and its FORNECEDOR column; any of the six
    // tables may block a deletion.
    config.relationChecks = {
        {QStringLiteral(" Contas à Pagar"), QStringLiteral("TCONTPAG"), fornecedor},
        {QStringLiteral(", Compras"), QStringLiteral("TCOMPRAS"), fornecedor},
        {QStringLiteral(", Cheques"), QStringLiteral("TCHEQUE"), fornecedor},
        {QStringLiteral(", Movimentações no Estoque"), QStringLiteral("TMOVIMENTACAO"), fornecedor},
        {QStringLiteral(", Pedidos de Compra"), QStringLiteral("TPEDIDO_COMPRA"), fornecedor},
        {QStringLiteral(", Produtos"), QStringLiteral("TPRODUTO"), fornecedor},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este fornecedor pois ele está lista em vendas e movimentações!");
    config.printButton = true;
    config.pickerFlag = &ModoPesquisa;
    config.pickedCode = &CodigoFornecedorSelecionado;
    config.storeCodeOnPick = true;
    config.storeCodeOnClose = true;
    return config;
}

}  // namespace

TFFornecedor::TFFornecedor(QWidget* owner) : RegistrationWindow(owner, fornecedorConfig()) {
    setObjectName(QStringLiteral("FFornecedor"));
    // txtDescricao is the base window's search box, which the config named txtDescricao.
    txtDescricao = txtBusca;
    layOutFields();
    // CODIGO is always disabled, so entry starts at CNPJ.
    setFirstField(DBEdit2);

    DBGrid1->addColumn(kCodigo, QStringLiteral("CÓDIGO"), 70);
    DBGrid1->addColumn(kDescricao, QStringLiteral("NOME"), 260);
    DBGrid1->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 150);
    DBGrid1->addColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZÃO SOCIAL"), 260);
    DBGrid1->addColumn(QStringLiteral("NOME_CONTATO"), QStringLiteral("NOME DO CONTATO"), 180);
    // The previous handler is copied first so the new one can pass it every key except Backspace;
    // assigning before copying would lose it.
    const auto enterInGrid = DBGrid1->OnKeyDown;
    DBGrid1->OnKeyDown = [this, enterInGrid](QKeyEvent& key) {
        // Backspace in the list jumps back to the search box.
        if (key.key() == Qt::Key_Backspace) {
            txtDescricao->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return enterInGrid(key);
    };
    connectHandler(btnImprimir, &QPushButton::clicked, this, &TFFornecedor::btnImprimirClick);
    // Browsing from creation on, before the window is shown.
    navegar();
}

// Three columns of captioned boxes in Enter order, top to bottom then left to
// right, and the observation below them.
void TFFornecedor::layOutFields() {
    QGridLayout& grid = *fieldsLayout();
    grid.setColumnMinimumWidth(1, 0);
    grid.setColumnStretch(1, 0);
    grid.setHorizontalSpacing(12);

    DBEdit1 = makeEdit(kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = makeEdit(QStringLiteral("CNPJ"));
    DBEdit3 = makeEdit(QStringLiteral("INSCRICAO_ESTADUAL"));
    DBEdit4 = makeEdit(kDescricao);
    DBEdit5 = makeEdit(QStringLiteral("RAZAO_SOCIAL"));
    DBEdit6 = makeEdit(QStringLiteral("NOME_CONTATO"));
    DBEdit7 = makeEdit(QStringLiteral("TELEFONE1"));
    DBEdit8 = makeEdit(QStringLiteral("TELEFONE2"));
    DBEdit9 = makeEdit(QStringLiteral("CELULAR"));
    DBEdit10 = makeEdit(QStringLiteral("FAX"));
    for (DBEdit* phone : {DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        phone->setBlankRule(BlankRule::Phone);
    DBEdit11 = makeEdit(QStringLiteral("ENDERECO"));
    DBEdit12 = makeEdit(QStringLiteral("EMAIL"), CharCase::Normal);
    DBEdit13 = makeEdit(QStringLiteral("BAIRRO"));
    DBEdit14 = makeEdit(QStringLiteral("CIDADE"));
    // UF is a list, not an edit. It is set to move on keys as an edit box does and is registered
    // as a data control like the edits.
    DBComboBox1 = makeUFList(fieldsArea(), dataSource(), "DBComboBox1");
    DBComboBox1->behaviour().setKeyMoves(KeyMoves::EditBox);
    addDataControl(DBComboBox1);
    DBEdit15 = makeEdit(QStringLiteral("PAIS_NACAO"));
    DBEdit16 = makeEdit(QStringLiteral("CEP"));
    DBEdit17 = makeEdit(QStringLiteral("SITE"), CharCase::Normal);
    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"), 70);

    // The table is indexed [column][row], and its captions are UTF-8 literals, converted with
    // fromUtf8 below.
    const struct {
        const char* caption;
        QWidget* box;
    } columns[3][6] = {
        {{"CODIGO", DBEdit1},
         {"CNPJ", DBEdit2},
         {"INSCRICÃO ESTADUAL", DBEdit3},
         {"NOME", DBEdit4},
         {"RAZÃO SOCIAL", DBEdit5},
         {"NOME DO CONTATO", DBEdit6}},
        {{"TELEFONE1", DBEdit7},
         {"TELEFONE2", DBEdit8},
         {"CELULAR", DBEdit9},
         {"FAX", DBEdit10},
         {"ENDERECO", DBEdit11},
         {"EMAIL", DBEdit12}},
        {{"BAIRRO", DBEdit13},
         {"CIDADE", DBEdit14},
         {"UF", DBComboBox1},
         {"PAÍS", DBEdit15},
         {"CEP", DBEdit16},
         {"SITE", DBEdit17}},
    };
    for (int column = 0; column < 3; ++column) {
        grid.setColumnStretch(column, 1);
        grid.setColumnMinimumWidth(column, 200);
        for (int row = 0; row < 6; ++row)
            addFieldCell(grid, QString::fromUtf8(columns[column][row].caption),
                         columns[column][row].box, row, column);
    }
    // The observation takes row 6, below the six rows, across all three columns.
    addFieldCell(grid, QStringLiteral("OBSERVACAO"), DBMemo1, 6, 0, 3);
}

Form* TFFornecedor::formVariable() const {
    return FFornecedor;
}

void TFFornecedor::btnConsultarClick() {
    RegistrationWindow::btnConsultarClick();
    // After the base handling, picker mode is switched off and the search text is emptied.
    ModoPesquisa = false;
    txtDescricao->clear();
}

void TFFornecedor::recordPageShown() {
    // The dataset is opened if needed before the base shows the record page.
    if (!dataset().Active())
        dataset().Open();
    RegistrationWindow::recordPageShown();
}

void TFFornecedor::btnImprimirClick() {
    // Each print creates a new report window owned by this one. Its supplier dataset is opened and
    // ordered by DESCRICAO before the preview.
    FImpressaoFornecedores = new TFImpressaoFornecedores(this);
    ClientDataset& fornecedores = *FImpressaoFornecedores->TBFORNECEDOR;
    fornecedores.Open();
    DM->OrdenarDataSet(fornecedores, kDescricao);
    FImpressaoFornecedores->QuickRep1->Preview();
}
