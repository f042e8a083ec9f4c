/*
 * Registers bank accounts on the shared registration window. CODIGO, AGENCIA, NUMERO_CONTA and
 * SALDO are plain edits, and BANCO is picked from the data module's banks. The config refuses to
 * delete an account that rows of TMOVIMENTACAO_BANCARIA name in CONTA_BANCARIA. FormShow opens the
 * banks before the base show so the lookup has a list.
 */
#include "registrations/UContaBancaria.h"

#include <QKeyEvent>

#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"

namespace {

RegistrationConfig contaBancariaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CONTBANC");
    config.caption = QStringLiteral("Cadastro de Contas Bancárias");
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir contas bancárias!");
    // Each relation check names a caption, a table and the column of that table that refers to the
    // account.
    config.relationChecks = {
        {QStringLiteral(" Movimentações Bancárias"), QStringLiteral("TMOVIMENTACAO_BANCARIA"),
         QStringLiteral("CONTA_BANCARIA")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir esta conta bancária pois ele está lista em "
        "movimentações(saques e/ou depósitos)!");
    return config;
}

}  // namespace

TFContaBancaria::TFContaBancaria(QWidget* owner)
    : RegistrationWindow(owner, contaBancariaConfig()) {
    setObjectName(QStringLiteral("FContaBancaria"));
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("AGÊNCIA"), QStringLiteral("AGENCIA"));
    DBEdit3 = addEdit(QStringLiteral("NÚMERO DA CONTA"), QStringLiteral("NUMERO_CONTA"));

    DBLookupComboBox1 = new DBLookupComboBox(fieldsArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The box lists the banks' NOME values but stores the chosen bank's CODIGO in BANCO.
    DBLookupComboBox1->setListSource(DM->DSBANCO);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->setListField(QStringLiteral("NOME"));
    DBLookupComboBox1->setDataSource(dataSource());
    DBLookupComboBox1->setDataField(QStringLiteral("BANCO"));
    addDataRow(QStringLiteral("BANCO"), DBLookupComboBox1);
    // Backspace is consumed here (true) and moves the focus with moveFocus(false); returning false
    // leaves every other key to the box.
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (key.key() != Qt::Key_Backspace)
            return false;
        DBLookupComboBox1->behaviour().moveFocus(false);
        return true;
    };

    DBEdit4 = addEdit(QStringLiteral("SALDO"), QStringLiteral("SALDO"));

    DBGrid1->addColumn(QStringLiteral("AGENCIA"), QStringLiteral("AGÊNCIA"), 140);
    DBGrid1->addColumn(QStringLiteral("NUMERO_CONTA"), QStringLiteral("NÚMERO DA CONTA"), 180);
    // The grid shows the dataset's bancos column, not the BANCO code.
    DBGrid1->addColumn(QStringLiteral("bancos"), QStringLiteral("BANCO"), 220);
    resize(620, 330);
}

Form* TFContaBancaria::formVariable() const {
    return FContaBancaria;
}

void TFContaBancaria::FormShow() {
    // The bank list and the accounts' bank names come from the banks.
    if (!DM->TBBANCO->Active())
        DM->TBBANCO->Open();
    RegistrationWindow::FormShow();
}

// Both empty overrides replace the base window's grid actions, so a double-click or Enter in the
// list does nothing.
void TFContaBancaria::DBGrid1DblClick() {}

void TFContaBancaria::DBGrid1Enter() {}
