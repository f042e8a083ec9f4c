/*
 * Lets the user pick a background picture and a screen colour, each kept through read and write
 * helpers, or restore both defaults. Both choices follow the same order: dialog, confirmation,
 * write, then display. The picture shown is read back from storage. The colour is shown as the
 * text colour of the COR box, which is also the starting colour of the next colour dialog.
 * Restoring the defaults ends the program.
 */
#include "admin/UPlanoDeFundo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "admin/MainWindowLink.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ScreenColor.h"
#include "platform/ui/Seams.h"

TFPlanoDeFundo::TFPlanoDeFundo(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FPlanoDeFundo"));
    setWindowTitle(QStringLiteral("Plano de Fundo"));

    Label1 = new QLabel(QStringLiteral("Escolha a Imagem de Plano de Fundo"), this);
    txtPlano = new QLineEdit(this);
    txtPlano->setObjectName(QStringLiteral("txtPlano"));
    txtPlano->setReadOnly(true);
    txtPlano->setMinimumWidth(360);
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setToolTip(QStringLiteral("Procurar Imagem"));
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnCorTelaFundo = new QPushButton(QStringLiteral("Escolher Cor de Fundo das Telas"), this);
    btnCorTelaFundo->setObjectName(QStringLiteral("btnCorTelaFundo"));
    txtCorDeFundo = new QLineEdit(QStringLiteral("COR"), this);
    txtCorDeFundo->setObjectName(QStringLiteral("txtCorDeFundo"));
    txtCorDeFundo->setReadOnly(true);
    txtCorDeFundo->setAlignment(Qt::AlignCenter);
    // COR cannot be edited or focused. It only displays the colour, in bold, four points larger
    // than the box's own font.
    txtCorDeFundo->setFocusPolicy(Qt::NoFocus);
    QFont bold = txtCorDeFundo->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    txtCorDeFundo->setFont(bold);
    txtCorDeFundo->setFixedWidth(90);
    btnRestaurarPadrao = new QPushButton(QStringLiteral("Restaurar Padrão"), this);
    btnRestaurarPadrao->setObjectName(QStringLiteral("btnRestaurarPadrao"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(10);
    layout->addWidget(Label1, 0, 0, 1, 3);
    layout->addWidget(txtPlano, 1, 0, 1, 2);
    layout->addWidget(btnAbrir, 1, 2);
    layout->addWidget(btnCorTelaFundo, 2, 0);
    layout->addWidget(txtCorDeFundo, 2, 1, Qt::AlignLeft);
    layout->addWidget(btnRestaurarPadrao, 3, 0);
    // Only column 1 stretches, so spare width goes to the path box and to the space after COR,
    // while the buttons keep their size.
    layout->setColumnStretch(1, 1);

    connectHandler(btnAbrir, &QToolButton::clicked, this, &TFPlanoDeFundo::btnAbrirClick);
    connectHandler(btnCorTelaFundo, &QPushButton::clicked, this,
                   &TFPlanoDeFundo::btnCorTelaFundoClick);
    connectHandler(btnRestaurarPadrao, &QPushButton::clicked, this,
                   &TFPlanoDeFundo::btnRestaurarPadraoClick);

    // A colour file this window cannot read is reported, and the window still
    // opens so that a new colour can be chosen or the defaults restored.
    runHandler([this] { FormCreate(); });
}

Form* TFPlanoDeFundo::formVariable() const {
    return FPlanoDeFundo;
}

void TFPlanoDeFundo::FormCreate() {
    // When no colour is stored, COR keeps its own default text colour.
    txtPlano->setText(readBackgroundPicture());
    if (const std::optional<QColor> color = readScreenColor())
        showColor(*color);
}

void TFPlanoDeFundo::showColor(const QColor& color) {
    QPalette palette = txtCorDeFundo->palette();
    // The colour is kept in the palette's Text role, which corExibida reads back.
    palette.setColor(QPalette::Text, color);
    txtCorDeFundo->setPalette(palette);
}

QColor TFPlanoDeFundo::corExibida() const {
    return txtCorDeFundo->palette().color(QPalette::Text);
}

void TFPlanoDeFundo::btnAbrirClick() {
    const std::optional<QString> picture = choosePicture(this);
    if (!picture)
        return;  // a cancelled dialog changes nothing
    if (!confirm(QStringLiteral("Você deseja salvar o plano de fundo?")))
        return;
    writeBackgroundPicture(*picture);
    // Read back after writing, so the box and the main window show the value as stored rather than
    // the dialog's path.
    const QString stored = readBackgroundPicture();
    txtPlano->setText(stored);
    // Without a current main window, only this box shows the new picture.
    if (MainWindowLink* main = MainWindowLink::current())
        main->showBackgroundPicture(stored);
}

void TFPlanoDeFundo::btnCorTelaFundoClick() {
    // The dialog starts from the colour now shown in COR.
    const std::optional<QColor> color = chooseColor(this, corExibida());
    if (!color)
        return;  // a cancelled dialog changes nothing
    if (!confirm(QStringLiteral("Você deseja salvar e aplicar a cor de fundo das telas?")))
        return;
    // Stored, then shown in COR. This handler recolours nothing else.
    writeScreenColor(*color);
    showColor(*color);
}

void TFPlanoDeFundo::btnRestaurarPadraoClick() {
    if (!confirm(
            QStringLiteral("Você deseja restaurar os padrões de cores e plano de fundo original?")))
        return;
    // Writes an empty picture name and clears the stored colour, then ends the program after the
    // message.
    writeBackgroundPicture(QString());
    clearScreenColor();
    showInformation(
        QStringLiteral("O sistema será fechado para aplicar as atualizações de interface!"));
    endProgram();
}
