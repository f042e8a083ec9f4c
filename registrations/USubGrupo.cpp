/*
 * Subgroup registration window on the SUBGRUPO chain, listed in DESCRICAO order. Its config
 * refuses deletion with a message when the subgroup is related to products, checked against the
 * SUBGRUPO column of TPRODUTO. The group is entered as a code in DBEdit3 or chosen by description
 * in the lookup combo over DSGRUPO; both are bound to GRUPO. The "..." button opens the group
 * window on its list. FormShow prepares the groups and clears any leftover filter before handing
 * over to the base, and searchPageShown re-sorts the groups each time the list page appears.
 */
#include "registrations/USubGrupo.h"

#include <QPushButton>

#include "core/ModeVariables.h"
#include "core/UDM.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "registrations/UGrupo.h"

namespace {

const QString kDescricao = QStringLiteral("DESCRICAO");

RegistrationConfig subGrupoConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("SUBGRUPO");
    config.caption = QStringLiteral("Cadastro de Subgrupos");
    config.orderColumn = kDescricao;
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir subgrupos de produtos!");
    config.relationChecks = {
        {QStringLiteral(" Produtos"), QStringLiteral("TPRODUTO"), QStringLiteral("SUBGRUPO")},
    };
    config.relatedText = QStringLiteral(
        "Não é possível excluir este subgrupo pois ele está relacionado a produtos cadastrados!");
    return config;
}

}  // namespace

TFSubGrupo::TFSubGrupo(QWidget* owner) : RegistrationWindow(owner, subGrupoConfig()) {
    setObjectName(QStringLiteral("FSubGrupo"));
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("DESCRIÇÃO"), kDescricao);

    DBEdit3 = new DBEdit(fieldsArea());
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setCharCase(CharCase::Upper);
    DBEdit3->setDataSource(dataSource());
    DBEdit3->setDataField(QStringLiteral("GRUPO"));
    DBEdit3->setMaximumWidth(90);
    DBLookupComboBox1 = new DBLookupComboBox(fieldsArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(DM->DSGRUPO);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->setListField(kDescricao);
    DBLookupComboBox1->setDataSource(dataSource());
    DBLookupComboBox1->setDataField(QStringLiteral("GRUPO"));
    DBLookupComboBox1->setMinimumWidth(240);
    btnGrupo = new QPushButton(QStringLiteral("..."), fieldsArea());
    btnGrupo->setObjectName(QStringLiteral("btnGrupo"));
    btnGrupo->setToolTip(QStringLiteral("Consulta de Grupos"));
    btnGrupo->setAutoDefault(false);
    btnGrupo->setMaximumWidth(32);
    addRow(QStringLiteral("GRUPO"), {DBEdit3, DBLookupComboBox1, btnGrupo});
    for (QWidget* control :
         {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBLookupComboBox1),
          static_cast<QWidget*>(btnGrupo)})
        addDataControl(control);
    setFirstField(DBEdit2);
    connectHandler(btnGrupo, &QPushButton::clicked, this, &TFSubGrupo::btnGrupoClick);

    // DBGrid2 is no new grid but a second name for the base class's DBGrid1, whose object name
    // becomes DBGrid2 here.
    DBGrid2 = DBGrid1;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 80);
    DBGrid2->addColumn(kDescricao, QStringLiteral("DESCRIÇÃO"), 300);
}

Form* TFSubGrupo::formVariable() const {
    return FSubGrupo;
}

// Groups are opened and sorted by description before the base FormShow runs, so the combo lists
// them in that order. switchFilterOff runs only on an already open dataset.
void TFSubGrupo::FormShow() {
    ClientDataset& grupos = *DM->TBGRUPO;
    if (!grupos.Active())
        grupos.Open();
    DM->OrdenarDataSet(grupos, kDescricao);
    // The product window may have left the subgroups filtered by a group.
    if (dataset().Active())
        switchFilterOff();
    RegistrationWindow::FormShow();
}

void TFSubGrupo::searchPageShown() {
    if (DM->TBGRUPO->Active())
        DM->OrdenarDataSet(*DM->TBGRUPO, kDescricao);
    RegistrationWindow::searchPageShown();
}

void TFSubGrupo::btnGrupoClick() {
    // ModoPesquisa is set true before the group window is created and is not cleared here. Index 1
    // puts the group window on its list page.
    ModoPesquisa = true;
    TFGrupo& grupos = createForm(FGrupo, this);
    grupos.PageControl1->setCurrentIndex(1);
    showModal(grupos);
}
