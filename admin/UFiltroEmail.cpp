/*
 * Builds the profile window from two radio groups, a number box and two buttons, and wires the
 * buttons once the window exists. The groups and the box are only shown. Pressing Email creates
 * the e-mail window through FEmail, owned by this window, and shows it modally. Sair closes this
 * window.
 */
#include "admin/UFiltroEmail.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/UEmail.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"

namespace {

constexpr int kNumberBoxWidth = 80;

// Each radio button is parented to its group, so buttons exclude one another only within their own
// group. None starts checked.
QGroupBox* makeChoice(QWidget* parent, const char* name, const QString& title,
                      const QStringList& items) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(group);
    for (const QString& item : items) column->addWidget(new QRadioButton(item, group));
    return group;
}

}  // namespace

TFFiltroEmail::TFFiltroEmail(QWidget* owner) : Form(owner) {
    buildWindow();
    // Handlers are connected only after buildWindow, because btnEmail and btnSair are created
    // there.
    connectHandler(btnEmail, &QPushButton::clicked, this, &TFFiltroEmail::btnEmailClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFFiltroEmail::btnSairClick);
}

Form* TFFiltroEmail::formVariable() const {
    return FFiltroEmail;
}

void TFFiltroEmail::buildWindow() {
    setObjectName(QStringLiteral("FFiltroEmail"));
    setWindowTitle(
        QStringLiteral("Selecione o Perfil de Cliente para o Qual deseja enviar um Email"));
    RadioGroup1 = makeChoice(
        this, "RadioGroup1", QStringLiteral("Perfil de Cliente "),
        {QStringLiteral("Clientes Inadimplentes"), QStringLiteral("Clientes que mais Compram"),
         QStringLiteral("Clientes que menos Compram"), QStringLiteral("Clientes em Geral"),
         QStringLiteral("Fornecedores de Produtos")});
    RadioGroup2 = makeChoice(
        this, "RadioGroup2", QStringLiteral("Tipo de Mensagem "),
        {QStringLiteral("Cobrança"), QStringLiteral("Email Publicitário"),
         QStringLiteral("Informativo Mensal"), QStringLiteral("Promoções"),
         QStringLiteral("Pedido de Compra ao Fornecedor"), QStringLiteral("Outro Tipo")});
    // The box starts at 50 and is at most 80 pixels wide. Its text is not read anywhere in this
    // window.
    txtNumeroClientes = new Edit(this);
    txtNumeroClientes->setObjectName(QStringLiteral("txtNumeroClientes"));
    txtNumeroClientes->setText(QStringLiteral("50"));
    txtNumeroClientes->setMaximumWidth(kNumberBoxWidth);
    btnEmail = makeButton(this, "btnEmail", QStringLiteral("Email"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* numero = new QHBoxLayout;
    numero->addWidget(
        new QLabel(QStringLiteral("Número de Clientes que Serão Enviadas a Mensagem: "), this));
    numero->addWidget(txtNumeroClientes);
    numero->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEmail);
    botoes->addWidget(btnSair);
    // Row 0 puts the two groups side by side. Rows 1 and 2 span both columns, and the stretch
    // before the buttons pushes them to the right.
    auto* layout = new QGridLayout(this);
    layout->addWidget(RadioGroup1, 0, 0);
    layout->addWidget(RadioGroup2, 0, 1);
    layout->addLayout(numero, 1, 0, 1, 2);
    layout->addLayout(botoes, 2, 0, 1, 2);
}

void TFFiltroEmail::btnEmailClick() {
    // The e-mail window is created through FEmail with this window as owner, then shown modally.
    showModal(createForm(FEmail, this));
}

void TFFiltroEmail::btnSairClick() {
    close();
}
