/*
 * Shows the about window: a drawn picture, a description, the version from TBVERSAO and a contact
 * link. The window is built first, then the link's click and the close button are wired. The
 * version is filled in each time the window is shown. Clicking the link opens the web address kept
 * in the installation settings, or reports the address when that fails.
 */
#include "admin/USobre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UDM.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

constexpr int kPictureSide = 128;
// Between the description, the version and the contact.
constexpr int kParagraphGap = 12;

// The product's mark: its name over the colours of the main window's background.
QPixmap productPicture() {
    // The gradient paints over the whole pixmap, so its uninitialised contents never show.
    QPixmap picture(kPictureSide, kPictureSide);
    QPainter painter(&picture);
    // The gradient runs diagonally from the dark top-left corner to the lighter bottom-right one.
    QLinearGradient gradient(0, 0, kPictureSide, kPictureSide);
    gradient.setColorAt(0.0, QColor(24, 58, 99));
    gradient.setColorAt(1.0, QColor(110, 160, 200));
    painter.fillRect(picture.rect(), gradient);
    QFont font(QStringLiteral("Liberation Sans"));
    // The font size is a fifth of the side: 128 / 5 gives 25 pixels.
    font.setPixelSize(kPictureSide / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Vertexa"));
    return picture;
}

QLabel* addText(QWidget* parent, QVBoxLayout* column, const QString& text) {
    auto* label = new QLabel(text, parent);
    column->addWidget(label);
    return label;
}

}  // namespace

TFSobre::TFSobre(QWidget* owner) : Form(owner) {
    buildWindow();
    onClick(Label7, [this] { Label7Click(); });
    connectHandler(btnFechar, &QPushButton::clicked, this, &TFSobre::btnFecharClick);
}

Form* TFSobre::formVariable() const {
    return FSobre;
}

void TFSobre::buildWindow() {
    setObjectName(QStringLiteral("FSobre"));
    setWindowTitle(QStringLiteral("Nerabel"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(productPicture());
    Image1->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    // No spacing, so the four description labels read as one wrapped paragraph.
    texts->setSpacing(0);
    addText(this, texts, QStringLiteral("Vertexa foi desenvolvido para a gestão de empresas"));
    addText(this, texts, QStringLiteral("Ele é um sistema gerencial que permite processar as ati"));
    addText(this, texts, QStringLiteral("vidades de compra e venda e ao mesmo tempo gerar re-"));
    addText(this, texts, QStringLiteral("latórios e informaçãoes gerenciais."));
    texts->addSpacing(kParagraphGap);
    // Empty until FormShow fills it in.
    txtVersao = addText(this, texts, QString());
    txtVersao->setObjectName(QStringLiteral("txtVersao"));
    texts->addSpacing(kParagraphGap);
    auto* contato = new QHBoxLayout;
    contato->addWidget(new QLabel(QStringLiteral("Contato: "), this));
    Label7 = new QLabel(QStringLiteral("<a href=\"#\">Site do Vertexa</a>"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    // With no text interaction, the label does not follow its own anchor; the click is handled
    // through onClick instead.
    Label7->setTextInteractionFlags(Qt::NoTextInteraction);
    Label7->setCursor(Qt::PointingHandCursor);
    contato->addWidget(Label7);
    contato->addStretch(1);
    texts->addLayout(contato);
    texts->addStretch(1);

    btnFechar = makeButton(this, "btnFechar", QStringLiteral("Fechar"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(Image1, 0, 0);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(btnFechar, 1, 0, 1, 2, Qt::AlignRight);
}

void TFSobre::FormShow() {
    // The dataset is opened only when not already active, so one opened elsewhere is left as it
    // is. The field's text is shown unchanged after the word Versão.
    if (!DM->TBVERSAO->Active())
        DM->TBVERSAO->Open();
    txtVersao->setText(QStringLiteral("Versão ") +
                       DM->TBVERSAO->FieldByName(QStringLiteral("VERSAO")).AsString());
}

void TFSobre::Label7Click() {
    const QString address = InstallationSettings::current().productWebAddress();
    // On failure, the message includes the address that could not be opened.
    if (!openWebAddress(address))
        showInformation(QStringLiteral("Não foi possível abrir a página do Vertexa: ") + address);
}

void TFSobre::btnFecharClick() {
    close();
}
