/*
 * Employee registration window on the VENDEDOR chain, ordered and searched by NOME. Its config
 * refuses deletion with a message when the employee appears in movements, checked against the
 * VENDEDOR column of TORCAMENTO and of TVENDAS. As a picker, flagged by ModoPesquisaFuncionario,
 * the window stores the current code in CodigoFuncionarioSelecionado on a pick but, unlike
 * carriers and sectors, not on close. FormShow replaces the base one: it applies the colours,
 * opens the dataset if it is closed and goes to browsing.
 */
#include "registrations/UVendedor.h"

#include "core/ModeVariables.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "registrations/RegistrationFields.h"

namespace {

const QString kNome = QStringLiteral("NOME");

RegistrationConfig vendedorConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("VENDEDOR");
    config.caption = QStringLiteral("Cadastro de Funcionários");
    config.orderColumn = kNome;
    config.searchColumn = kNome;
    config.searchCaption = QStringLiteral("NOME: ");
    config.searchBoxName = QStringLiteral("txtNome");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir vendedores!");
    config.relationChecks = {
        {QStringLiteral(" Orçamentos"), QStringLiteral("TORCAMENTO"), QStringLiteral("VENDEDOR")},
        {QStringLiteral(", Vendas"), QStringLiteral("TVENDAS"), QStringLiteral("VENDEDOR")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este funcionário pois ele está lista em movimentações!");
    config.pickerFlag = &ModoPesquisaFuncionario;
    config.pickedCode = &CodigoFuncionarioSelecionado;
    config.storeCodeOnPick = true;
    return config;
}

}  // namespace

TFVendedor::TFVendedor(QWidget* owner) : RegistrationWindow(owner, vendedorConfig()) {
    setObjectName(QStringLiteral("FVendedor"));
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CODIGO"), QStringLiteral("CODIGO"),
                      CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("NOME"), kNome);
    DBEdit7 = addEdit("DBEdit7", QStringLiteral("CPF"), QStringLiteral("CPF"));
    DBEdit8 = addEdit("DBEdit8", QStringLiteral("RG"), QStringLiteral("RG"));
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("ENDEREÇO"), QStringLiteral("ENDERECO"));
    DBEdit6 = addEdit("DBEdit6", QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"));
    DBEdit4 = addEdit("DBEdit4", QStringLiteral("CIDADE"), QStringLiteral("CIDADE"));

    DBEdit5 = makeUFList(fieldsArea(), dataSource(), "DBEdit5");
    addDataRow(QStringLiteral("UF"), DBEdit5);

    DBEdit14 = addEdit("DBEdit14", QStringLiteral("CEP"), QStringLiteral("CEP"));
    DBEdit13 = addEdit("DBEdit13", QStringLiteral("DATA NASC."), QStringLiteral("DATANASC"));
    DBEdit9 = addEdit("DBEdit9", QStringLiteral("EMAIL 1"), QStringLiteral("EMAIL"));
    DBEdit10 = addEdit("DBEdit10", QStringLiteral("TELEFONE 1"), QStringLiteral("TELEFONE"));
    DBEdit11 = addEdit("DBEdit11", QStringLiteral("TELEFONE 2"), QStringLiteral("TELEFONE2"));
    DBEdit12 = addEdit("DBEdit12", QStringLiteral("CELULAR"), QStringLiteral("CELULAR"));
    for (DBEdit* phone : {DBEdit10, DBEdit11, DBEdit12}) phone->setBlankRule(BlankRule::Phone);

    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"), 70);
    addRow(QStringLiteral("OBSERVAÇÃO"), {DBMemo1});
    setFirstField(DBEdit2);

    // txtNome points to the same search box as txtBusca; no second box is created.
    txtNome = txtBusca;
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60);
    DBGrid1->addColumn(kNome, kNome, 230);
    DBGrid1->addColumn(QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 180);
    DBGrid1->addColumn(QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 110);
    DBGrid1->addColumn(QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 110);
    resize(780, 600);
}

Form* TFVendedor::formVariable() const {
    return FVendedor;
}

// The base FormShow is not called; only these three steps run.
void TFVendedor::FormShow() {
    aplicar_cor();
    if (!dataset().Active())
        dataset().Open();
    navegar();
}

void TFVendedor::btnConsultarClick() {
    // The flag is cleared before the base list action, so consulting the list is not taken as a
    // pick.
    ModoPesquisaFuncionario = false;
    RegistrationWindow::btnConsultarClick();
}

void TFVendedor::DBGrid1Enter() {
    // Enter in the grid first records the current code as the picked employee and then runs the
    // double-click handler, so picking by keyboard ends the same way as picking by mouse.
    CodigoFuncionarioSelecionado = currentCode();
    DBGrid1DblClick();
}
