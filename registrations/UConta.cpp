/*
 * Registers the cash book's accounts on the shared registration window. The config names the CONTA
 * chain, and two edits plus a two-choice radio group bind CODIGO, NOME and NATUREZA. Three button
 * handlers add checks before handing over to the base window. Alterar and Excluir compare the
 * current NOME with the protected lists from the header, and saving requires one of the two
 * natures.
 */
#include "registrations/UConta.h"

#include <QGridLayout>

#include "platform/data/ClientDataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Seams.h"

namespace {

const QString kNome = QStringLiteral("NOME");
const QString kNatureza = QStringLiteral("NATUREZA");
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");

RegistrationConfig contaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("CONTA");
    config.caption = QStringLiteral("Cadastro de Tipos de Receitas/Despesas");
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir tipos de receitas/despesas");
    return config;
}

}  // namespace

TFConta::TFConta(QWidget* owner) : RegistrationWindow(owner, contaConfig()) {
    setObjectName(QStringLiteral("FConta"));
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), kNome);

    // The radio group writes one of its two item texts, RECEITA or DESPESA, into NATUREZA.
    // Spanning both columns of the next free row puts it under the edits.
    DBRadioGroup1 = new DBRadioGroup(fieldsArea());
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(kNatureza);
    DBRadioGroup1->setItems({kReceita, kDespesa});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(dataSource());
    DBRadioGroup1->setDataField(kNatureza);
    fieldsLayout()->addWidget(DBRadioGroup1, fieldsLayout()->rowCount(), 0, 1, 2);
    addDataControl(DBRadioGroup1);

    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 80);
    DBGrid1->addColumn(kNome, kNome, 300);
    DBGrid1->addColumn(kNatureza, kNatureza, 120);
    resize(600, 330);
}

Form* TFConta::formVariable() const {
    return FConta;
}

bool TFConta::currentNameIn(const QStringList& names) const {
    // An inactive or empty dataset has no current NOME, so nothing counts as protected.
    if (!dataset().Active() || dataset().IsEmpty())
        return false;
    return names.contains(dataset().FieldByName(kNome).AsString(), Qt::CaseSensitive);
}

void TFConta::btnAlterarClick() {
    if (currentNameIn(kContasSemAlteracao))
        return;
    RegistrationWindow::btnAlterarClick();
}

void TFConta::btnSalvarClick() {
    moveFocusToSink();
    const QString natureza = dataset().FieldByName(kNatureza).AsString();
    // The test is exact and case-sensitive, so an empty NATUREZA or one stored as "Receita" is
    // refused, and focus returns to the description box.
    if (natureza != kReceita && natureza != kDespesa) {
        showInformation(kInformeNatureza);
        DBEdit2->setFocus(Qt::OtherFocusReason);
        return;
    }
    RegistrationWindow::btnSalvarClick();
}

void TFConta::btnExcluirClick() {
    // With no row there is nothing to delete, and no message is shown.
    if (!dataset().Active() || dataset().IsEmpty())
        return;
    if (!mayDelete()) {
        showInformation(config().noRightText);
        return;
    }
    if (currentNameIn(kContasSemExclusao))
        return;
    if (!confirm(kConfirmaExclusao))
        return;
    // Movements of the cash book may name the account: they keep its code.
    dataset().Delete();
    dataset().ApplyUpdates(0);
    // Returns to browsing once the row is gone.
    navegar();
}
