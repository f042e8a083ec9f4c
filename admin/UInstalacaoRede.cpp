/*
 * Points this desktop at another database. A location is chosen in a file dialog or typed, then
 * converted to the client's form. It is tested on a separate connection off the window's thread,
 * and only a successful test moves the main connection there. Saving writes the box's text as one
 * line of the installation's configuration file and ends the program. The test and the main
 * connection both go through setUpConnection, so both use the account from InstallationSettings.
 */
#include "admin/UInstalacaoRede.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WindowWork.h"

namespace {

const QChar kSeparador = QLatin1Char('\\');
// Room for "host:/path" of several folders; longer ones scroll in the box.
constexpr int kLocationBoxWidth = 600;
const QString kFiltroBanco = QStringLiteral("Banco de Dados (*.GDB *.gdb);;Todos os arquivos (*)");

// A connection on `database` with the installation's database account.
void setUpConnection(Connection& connection, const QString& database,
                     const InstallationSettings& settings) {
    connection.setDatabase(database);
    connection.setAccount(settings.databaseUser(), settings.databasePassword());
}

// Opens the location through a connection of its own; the driver's reason when
// it cannot be reached (it never carries the password), else "". Any thread.
QString testConnection(const QString& database, const InstallationSettings& settings) {
    // A connection of its own, so a failed open leaves the main connection as it was.
    Connection test(QStringLiteral("TESTE_INSTALACAO_REDE"));
    setUpConnection(test, database, settings);
    try {
        test.Open();
    } catch (const DatabaseError& error) {
        return error.message();
    }
    // Reached only when Open did not throw. The test connection is closed again so it holds
    // nothing open.
    test.Close();
    return {};
}

}  // namespace

// For \\srv\c\dados\x.gdb: rest is srv\c\dados\x.gdb, hostEnd is 3, host is srv:, shareEnd is 5,
// and the result is srv:c:\dados\x.gdb. For \\srv\c no second separator is found, so the result is
// srv:c.
QString converterCaminhoRede(const QString& local) {
    if (!local.startsWith(kSeparador))
        return local;
    // mid(2) drops the two leading separators of a network path.
    const QString rest = local.mid(2);
    const qsizetype hostEnd = rest.indexOf(kSeparador);
    if (hostEnd < 0)
        return rest;
    const QString host = rest.left(hostEnd) + QLatin1Char(':');
    const qsizetype shareEnd = rest.indexOf(kSeparador, hostEnd + 1);
    if (shareEnd < 0)
        return host + rest.mid(hostEnd + 1);
    return host + rest.mid(hostEnd + 1, shareEnd - hostEnd - 1) + QStringLiteral(":\\") +
           rest.mid(shareEnd + 1);
}

TFInstalacaoRede::TFInstalacaoRede(QWidget* owner) : Form(owner) {
    buildWindow();
    connectHandler(btnAbrir, &QToolButton::clicked, this, &TFInstalacaoRede::btnAbrirClick);
    connectHandler(btnTestarConexao, &QPushButton::clicked, this,
                   &TFInstalacaoRede::btnTestarConexaoClick);
    connectHandler(SpeedButton1, &QPushButton::clicked, this, &TFInstalacaoRede::SpeedButton1Click);
}

Form* TFInstalacaoRede::formVariable() const {
    return FInstalacaoRede;
}

void TFInstalacaoRede::buildWindow() {
    setObjectName(QStringLiteral("FInstalacaoRede"));
    setWindowTitle(QStringLiteral("Instalação em Rede"));
    Label1 = new QLabel(
        QStringLiteral("Selecione o Banco de Dados no Servidor (Arquivo: MERIVOX.GDB)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtLocal = new Edit(this);
    txtLocal->setObjectName(QStringLiteral("txtLocal"));
    txtLocal->setMinimumWidth(kLocationBoxWidth);
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setText(QStringLiteral("..."));
    btnTestarConexao = makeButton(this, "btnTestarConexao", QStringLiteral("Testar Conexão"));
    SpeedButton1 =
        makeButton(this, "SpeedButton1", QStringLiteral("Salvar Conexão Com o Servidor"));
    SpeedButton1->setFlat(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnTestarConexao);
    botoes->addStretch(1);
    botoes->addWidget(SpeedButton1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(txtLocal, 1, 0);
    layout->addWidget(btnAbrir, 1, 1);
    layout->addLayout(botoes, 3, 0, 1, 2);
}

void TFInstalacaoRede::btnAbrirClick() {
    // The dialog's title is the label's text. A cancelled dialog leaves the box unchanged.
    if (const std::optional<QString> file = chooseOpenFile(this, Label1->text(), kFiltroBanco))
        txtLocal->setText(converterCaminhoRede(*file));
}

void TFInstalacaoRede::btnTestarConexaoClick() {
    const QString local = converterCaminhoRede(txtLocal->text());
    // The settings are read into a local value here, on the window's thread, and the worker uses
    // that value through the reference capture.
    const InstallationSettings settings = InstallationSettings::current();
    // A server that does not answer keeps the test waiting, not the window.
    const QString reason =
        runOffTheWindowThread(*this, [&] { return testConnection(local, settings); });
    // An empty reason means the test connection opened. Any text is the driver's message, shown
    // under the fixed heading.
    if (!reason.isEmpty()) {
        showError(QStringLiteral("Falha na Conexão com o servidor!\n") + reason);
        return;
    }
    // The main connection moves to the tested database for the rest of the run.
    Connection& main = *DM->SQLConnection1;
    // The connection is closed before its database and account change, then reopened on the tested
    // location.
    main.Close();
    setUpConnection(main, local, settings);
    main.Open();
    // The box now holds the converted form, which is what SpeedButton1 saves.
    txtLocal->setText(local);
    showInformation(QStringLiteral("Conexão testada com sucesso!"));
}

void TFInstalacaoRede::SpeedButton1Click() {
    // Saves the box's text as it stands. It is the converted form only after browsing or a
    // successful test; typed text is stored untested.
    writeSingleValue(installFilePath(QStringLiteral("ConfiguracoesMERIVOX.txt")), txtLocal->text());
    showInformation(QStringLiteral("Conexão Salva com Sucesso! O Programa será fechado!"));
    endProgram();
}
