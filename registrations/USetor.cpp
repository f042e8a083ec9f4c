/*
 * Sector registration window on the SETOR chain, built on RegistrationWindow with a config that
 * leaves the current code in CodigoSetorSelecionado when the window closes. The responsible
 * employee can be entered as a code in DBEdit3 or picked by name in the lookup combo; both are
 * bound to RESPONSAVEL. The grid shows the name copied into DESC_RESPONSAVEL. FormShow must open
 * the employee table before the combo lists from it or btnSalvarClick locates codes in it.
 */
#include "registrations/USetor.h"

#include <QKeyEvent>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/data/ClientDataset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WindowParts.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kResponsavel = QStringLiteral("RESPONSAVEL");

RegistrationConfig setorConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("SETOR");
    config.caption = QStringLiteral("Cadastro de Setores");
    config.shortcuts = ShortcutGating::None;
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir setores!");
    config.successMessage = false;
    config.pickedCode = &CodigoSetorSelecionado;
    config.storeCodeOnClose = true;
    return config;
}

}  // namespace

TFSetor::TFSetor(QWidget* owner) : RegistrationWindow(owner, setorConfig()) {
    setObjectName(QStringLiteral("FSetor"));
    DBEdit1 =
        addEdit(QStringLiteral("CÓDIGO"), kCodigo, CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), QStringLiteral("DESCRICAO"));

    DBEdit3 = new DBEdit(fieldsArea());
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setCharCase(CharCase::Upper);
    DBEdit3->setDataSource(dataSource());
    DBEdit3->setDataField(kResponsavel);
    DBEdit3->setMaximumWidth(90);
    DBLookupComboBox1 = new DBLookupComboBox(fieldsArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DM->DSVENDEDOR);
    DBLookupComboBox1->setKeyField(kCodigo);
    DBLookupComboBox1->setListField(QStringLiteral("NOME"));
    DBLookupComboBox1->setDataSource(dataSource());
    DBLookupComboBox1->setDataField(kResponsavel);
    DBLookupComboBox1->setMinimumWidth(260);
    addRow(QStringLiteral("RESPONSÁVEL"), {DBEdit3, DBLookupComboBox1});
    addDataControl(DBEdit3);
    addDataControl(DBLookupComboBox1);
    setFirstField(DBEdit2);

    // The sector window paints no focus colours.
    for (DBEdit* box : {DBEdit1, DBEdit2, DBEdit3}) box->behaviour().setFocusColours(false);
    DBLookupComboBox1->behaviour().setFocusColours(false);
    // Enter in the combo saves the record, and Backspace moves focus away from it. Returning true
    // marks the key as handled, while false leaves every other key to the combo.
    DBLookupComboBox1->OnKeyDown = [this](QKeyEvent& key) {
        if (isEnterKey(key)) {
            btnSalvar->click();
            return true;
        }
        if (key.key() == Qt::Key_Backspace) {
            DBLookupComboBox1->behaviour().moveFocus(false);
            return true;
        }
        return false;
    };

    DBGrid1->addColumn(kCodigo, QStringLiteral("CÓDIGO"), 70);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 240);
    DBGrid1->addColumn(QStringLiteral("DESC_RESPONSAVEL"), QStringLiteral("NOME DO RESPONSÁVEL"),
                       240);
    resize(680, 300);
}

Form* TFSetor::formVariable() const {
    return FSetor;
}

// Employees are opened before the sector dataset, since the combo lists from DSVENDEDOR and saving
// searches TBVENDEDOR. The base FormShow is not called.
void TFSetor::FormShow() {
    // The responsible list shows the employees.
    if (!DM->TBVENDEDOR->Active())
        DM->TBVENDEDOR->Open();
    if (!dataset().Active())
        dataset().Open();
    navegar();
}

void TFSetor::btnSalvarClick() {
    moveFocusToSink();
    ClientDataset& vendedores = *DM->TBVENDEDOR;
    const QVariant responsavel = dataset().FieldByName(kResponsavel).Value();
    // Looks up the RESPONSAVEL value in TBVENDEDOR. For example, code 5 found with NOME "VENDEDOR
    // A" writes "VENDEDOR A" into DESC_RESPONSAVEL. A null code, or one that is not found, leaves
    // DESC_RESPONSAVEL as it was, and the save goes ahead either way.
    if (!responsavel.isNull() && vendedores.Locate(kCodigo, responsavel))
        dataset()
            .FieldByName(QStringLiteral("DESC_RESPONSAVEL"))
            .setAsString(vendedores.FieldByName(QStringLiteral("NOME")).AsString());
    RegistrationWindow::btnSalvarClick();
}
