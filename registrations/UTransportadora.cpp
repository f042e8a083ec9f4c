/*
 * Carrier registration window on the TRANSPORTADORA chain. Its config refuses deletion with a
 * message when the carrier has purchases, checked against the TRANSPORTADORA column of TCOMPRAS.
 * Opened as a picker through ModoPesquisaTransportadora, the window stores the current code in
 * CodigoTransportadoraSelecionada both on a pick and on close. btnConsultarClick clears that flag
 * before the base list action. The site row pairs the SITE edit with a button that sends the
 * stored text through enderecoDoSite to openWebPage and turns each outcome into a message.
 */
#include "registrations/UTransportadora.h"

#include "core/ModeVariables.h"
#include "platform/data/ClientDataset.h"
#include "platform/sys/Processes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "registrations/RegistrationFields.h"

namespace {

RegistrationConfig transportadoraConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("TRANSPORTADORA");
    config.caption = QStringLiteral("Cadastro de Transportadoras");
    config.noRightText = QStringLiteral(
        "É necessário estar logado como administrador para excluir transportadoras!");
    config.relationChecks = {
        {QStringLiteral(" Compras"), QStringLiteral("TCOMPRAS"), QStringLiteral("TRANSPORTADORA")},
    };
    config.relatedText =
        QStringLiteral("Não é possível excluir esta transportadora pois ele está com compras!");
    config.pickerFlag = &ModoPesquisaTransportadora;
    config.pickedCode = &CodigoTransportadoraSelecionada;
    config.storeCodeOnPick = true;
    config.storeCodeOnClose = true;
    return config;
}

// The address to open for a site as typed: "www..." becomes "http://www...";
// other texts stay as they are (the opener refuses what is no http or https address).
QString enderecoDoSite(const QString& site) {
    const QString address = site.trimmed();
    if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    return address;
}

}  // namespace

TFTransportadora::TFTransportadora(QWidget* owner)
    : RegistrationWindow(owner, transportadoraConfig()) {
    setObjectName(QStringLiteral("FTransportadora"));
    DBEdit1 = addEdit("DBEdit1", QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"),
                      CharCase::Upper, FieldRole::AlwaysDisabled);
    DBEdit3 = addEdit("DBEdit3", QStringLiteral("NOME"), QStringLiteral("NOME"));
    DBEdit2 = addEdit("DBEdit2", QStringLiteral("ENDEREÇO"), QStringLiteral("ENDERECO"));
    DBEdit11 = addEdit("DBEdit11", QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"));
    DBEdit12 = addEdit("DBEdit12", QStringLiteral("CIDADE"), QStringLiteral("CIDADE"));

    DBEdit16 = makeUFList(fieldsArea(), dataSource(), "DBEdit16");
    addDataRow(QStringLiteral("UF"), DBEdit16);

    DBEdit13 = addEdit("DBEdit13", QStringLiteral("PAÍS"), QStringLiteral("PAÍS"));
    DBEdit5 = addEdit("DBEdit5", QStringLiteral("NOME DO CONTATO"), QStringLiteral("CONTATO"));
    DBEdit6 = addEdit("DBEdit6", QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE1"));
    DBEdit7 = addEdit("DBEdit7", QStringLiteral("TELEFONE2"), QStringLiteral("TELEFONE2"));
    for (DBEdit* phone : {DBEdit6, DBEdit7}) phone->setBlankRule(BlankRule::Phone);
    DBEdit9 =
        addEdit("DBEdit9", QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), CharCase::Normal);

    DBEdit14 = new DBEdit(fieldsArea());
    DBEdit14->setObjectName(QStringLiteral("DBEdit14"));
    DBEdit14->setDataSource(dataSource());
    DBEdit14->setDataField(QStringLiteral("SITE"));
    btnAcessar = new QPushButton(QStringLiteral("Acessar"), fieldsArea());
    btnAcessar->setObjectName(QStringLiteral("btnAcessar"));
    btnAcessar->setAutoDefault(false);
    addRow(QStringLiteral("SITE"), {DBEdit14, btnAcessar});
    addDataControl(DBEdit14);
    connectHandler(btnAcessar, &QPushButton::clicked, this, &TFTransportadora::btnAcessarClick);

    DBMemo1 = makeMemo(QStringLiteral("OBSERVACAO"), 70);
    addRow(QStringLiteral("OBSERVAÇÃO"), {DBMemo1});
    // The name edit takes first focus, since the code edit is always disabled.
    setFirstField(DBEdit3);

    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), 70);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("NOME"), 240);
    DBGrid1->addColumn(QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE1"), 120);
    DBGrid1->addColumn(QStringLiteral("TELEFONE2"), QStringLiteral("TELEFONE2"), 120);
    DBGrid1->addColumn(QStringLiteral("CONTATO"), QStringLiteral("CONTATO"), 180);
    resize(800, 540);
}

Form* TFTransportadora::formVariable() const {
    return FTransportadora;
}

void TFTransportadora::btnAcessarClick() {
    // With the dataset closed or empty there is no current row, so the site counts as empty. This
    // shows the same "no site" message as a blank or whitespace-only SITE.
    const QString site = dataset().Active() && !dataset().IsEmpty()
                             ? dataset().FieldByName(QStringLiteral("SITE")).AsString()
                             : QString();
    if (site.trimmed().isEmpty()) {
        showInformation(kSemSiteTransportadora);
        return;
    }
    // Each of the three outcomes is handled; only Opened shows no message.
    switch (openWebPage(enderecoDoSite(site))) {
        case WebOpening::Opened:
            break;
        case WebOpening::NotAWebAddress:
            showInformation(kSiteInvalido);
            break;
        case WebOpening::NoBrowser:
            showInformation(kSemNavegador);
            break;
    }
}

void TFTransportadora::btnConsultarClick() {
    ModoPesquisaTransportadora = false;
    RegistrationWindow::btnConsultarClick();
}

void TFTransportadora::DBGrid1Enter() {}
