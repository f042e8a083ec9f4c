/*
 * Edits the company row on the shared registration window: text boxes for name, CNPJ, address and
 * contacts, with a LOGO image beside them. The config turns off the success message and the delete
 * button and ties shortcuts to the Novo button. navegar then keeps Alterar enabled and shows Novo
 * only to a support user. A mouse release on the image is caught by the window's event filter and
 * loads a bitmap file as the logo, but only while Salvar is enabled.
 */
#include "registrations/UEmpresa.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/Rights.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"

namespace {

RegistrationConfig empresaConfig() {
    RegistrationConfig config;
    config.chain = QStringLiteral("EMPRESA");
    config.caption = QStringLiteral("Cadastro de Empresa");
    config.noRightText =
        QStringLiteral("É necessário estar logado como administrador para excluir empresa!");
    config.successMessage = false;
    config.deleteButton = false;
    config.shortcuts = ShortcutGating::NovoButton;
    return config;
}

}  // namespace

TFEmpresa::TFEmpresa(QWidget* owner) : RegistrationWindow(owner, empresaConfig()) {
    setObjectName(QStringLiteral("FEmpresa"));
    DBEdit1 = addEdit(QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), CharCase::Upper,
                      FieldRole::AlwaysDisabled);
    DBEdit2 = addEdit(QStringLiteral("RAZÃO SOCIAL"), QStringLiteral("RAZAO_SOCIAL"));
    DBEdit3 = addEdit(QStringLiteral("NOME FANTASIA"), QStringLiteral("NOME_FANTASIA"));
    DBEdit4 = addEdit(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"));
    DBEdit5 = addEdit(QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO"));
    DBEdit6 = addEdit(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"));
    DBEdit7 = addEdit(QStringLiteral("UF"), QStringLiteral("UF"));
    DBEdit8 = addEdit(QStringLiteral("TELEFONE 1"), QStringLiteral("TELEFONE1"));
    DBEdit9 = addEdit(QStringLiteral("TELEFONE 2"), QStringLiteral("TELEFONE2"));
    DBEdit10 = addEdit(QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), CharCase::Normal);
    DBEdit11 = addEdit(QStringLiteral("SITE"), QStringLiteral("SITE"), CharCase::Normal);
    // These boxes are narrowed for the short UF and phone values.
    DBEdit7->setMaximumWidth(50);
    DBEdit8->setMaximumWidth(140);
    DBEdit9->setMaximumWidth(140);

    DBImage1 = new DBImage(fieldsArea());
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setDataSource(dataSource());
    DBImage1->setDataField(QStringLiteral("LOGO"));
    DBImage1->setFixedSize(180, 180);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->installEventFilter(this);
    auto* logoCaption = new QLabel(QStringLiteral("LOGO"), fieldsArea());
    fieldsLayout()->addWidget(logoCaption, 0, 2);
    // The logo sits in column 2: its caption in row 0 and the image spanning rows 1 to 6,
    // top-aligned beside the edits.
    fieldsLayout()->addWidget(DBImage1, 1, 2, 6, 1, Qt::AlignTop);
    addDataControl(DBImage1);
    // CODIGO is always disabled, so entry starts at RAZAO_SOCIAL.
    setFirstField(DBEdit2);

    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70);
    DBGrid1->addColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZÃO SOCIAL"), 260);
    DBGrid1->addColumn(QStringLiteral("NOME_FANTASIA"), QStringLiteral("NOME FANTASIA"), 220);
    DBGrid1->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 150);
    setMinimumWidth(800);
}

Form* TFEmpresa::formVariable() const {
    return FEmpresa;
}

void TFEmpresa::navegar() {
    RegistrationWindow::navegar();
    // A company can be changed even while none is registered: Alterar then does nothing.
    btnAlterar->setEnabled(true);
    btnNovo->setVisible(rights::readSignedInUser().isSupport());
}

void TFEmpresa::DBImage1Click() {
    // Loading is tied to Salvar being enabled, so the logo changes only when it can also be saved.
    if (!btnSalvar->isEnabled())
        return;
    const std::optional<QString> file =
        chooseOpenFile(this, QStringLiteral("Logo"), QStringLiteral("Bitmaps (*.bmp *.BMP)"));
    // A cancelled dialog gives no file and leaves the logo as it was.
    if (file)
        DBImage1->loadFromFile(*file);
}

bool TFEmpresa::eventFilter(QObject* watched, QEvent* event) {
    // Mouse releases on the image are consumed and run the click through runHandler; every other
    // event goes to the base filter.
    if (watched == DBImage1 && event->type() == QEvent::MouseButtonRelease) {
        runHandler([this] { DBImage1Click(); });
        return true;
    }
    return RegistrationWindow::eventFilter(watched, event);
}
