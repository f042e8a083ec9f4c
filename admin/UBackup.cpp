/*
 * Backs up and restores the main database from one window. Realizar reads the main connection's
 * database string. A local file is copied through a connection of its own, on a worker thread. A
 * database on a server is handed to backupOnTheServer, where the server's engine writes the file.
 * Restaurar checks the user's rights, reads the target from the configuration file, asks for
 * confirmation and closes the main connection. restore then prepares a copy, ends every attachment
 * and replaces the file before the program ends. Both paths share DM's configuration dataset and
 * main connection, and each copy runs under an AutomaticBackupHold.
 */
#include "admin/UBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "admin/MainWindowLink.h"
#include "core/Backup.h"
#include "core/BackupRestore.h"
#include "core/Rights.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DatabaseString.h"
#include "platform/sys/InstallDir.h"
#include "platform/sys/TextFiles.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowParts.h"
#include "platform/ui/WindowWork.h"

namespace {

// Proposed file name in both file dialogs.
const QString kNomeProposto = QStringLiteral("MERIVOX.GDB");
const QString kFiltroBanco = QStringLiteral("Banco de Dados (*.GDB *.gdb);;Todos os arquivos (*)");
const QString kBackupRealizado = QStringLiteral("Backup Realizado com Sucesso!");
const QString kPerguntaRestaurar = QStringLiteral(
    "Você realmente deseja restaurar o backup\n\nTODOS OS DADOS CONTIDOS SERÃO "
    "SUBSTITUÍDOS PELO ARQUIVO DE BACKUP!");
const QString kBackupRestaurado = QStringLiteral(
    "Backup Restaurado com Sucesso! A Aplicação será fechado para atualizar os dados.");
const QString kSemPermissao = QStringLiteral("Você não possui permissão para restaurar o backup!");
const QString kArquivoConfiguracao = QStringLiteral("ConfiguracoesMERIVOX.txt");
// Room for a path of several folders; longer ones scroll in the box.
constexpr int kPathBoxWidth = 600;
// Between the backup part and the restore part of the window.
constexpr int kPartGap = 12;

// First line of every failure message, e.g. source A and target B give "Erro ao copiar A para B".
QString copyFailure(const QString& source, const QString& target) {
    return QStringLiteral("Erro ao copiar ") + source + QStringLiteral(" para ") + target;
}

// No backup was made, and why: a shop must never believe it has one.
QString nenhumBackup(const QString& source, const QString& target, const QString& why) {
    return copyFailure(source, target) + QStringLiteral("\n\nNenhum backup foi feito: ") + why;
}

// The restore did not take place, and why.
QString restauracaoRecusada(const QString& backupFile, const QString& target, const QString& why) {
    return copyFailure(backupFile, target) + QStringLiteral("\n\n") + why;
}

QString bancoNoServidor(const QString& host) {
    return QStringLiteral(
               "O banco de dados está no servidor %1: o backup só pode ser "
               "restaurado no computador do servidor.")
        .arg(host);
}

QString caminhoNoServidor(const QString& host) {
    return QStringLiteral("informe o caminho completo do arquivo no servidor %1.").arg(host);
}

QString backupNoServidor(const QString& host, const QString& target) {
    return kBackupRealizado +
           QStringLiteral("\n\nO arquivo de backup foi gravado pelo servidor %1 em %2.")
               .arg(host, target);
}

// The engine's own words, after ours, when they say more.
QString reasonOf(const std::exception& error) {
    // The detail is added only for a DatabaseError whose detail is not empty and not already
    // inside what(). For example, what() "lock conflict" with detail "deadlock" gives two lines,
    // while a detail already quoted in what() gives the message alone.
    const QString message = QString::fromUtf8(error.what());
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    if (!database || database->detail().isEmpty() || message.contains(database->detail()))
        return message;
    return message + QStringLiteral("\n") + database->detail();
}

// Both files must exist: a missing file has an empty canonical path, so two new targets would
// otherwise compare equal. A target not yet created never counts as the source.
bool namesSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() &&
           first.canonicalFilePath() == second.canonicalFilePath();
}

// Closing and opening again makes the configuration row be read anew, not kept from an earlier
// show.
void reopenConfiguration() {
    DM->TBCONFIG->Close();
    DM->TBCONFIG->Open();
}

// The database the configuration file names: the file a restore replaces.
QString configuredDatabase() {
    const QString path = installFilePath(kArquivoConfiguracao);
    const std::optional<QString> line = readFirstLine(path);
    // No file throws FileError; the first line, whatever it holds, is taken as the database path.
    if (!line)
        throw FileError(
            QStringLiteral("O arquivo de configuração \"%1\" não foi encontrado.").arg(path));
    return *line;
}

// Every attachment of this program to the main database. The automatic
// backup's own attachment is ended by holding it (AutomaticBackupHold).
void closeEveryConnection() {
    DM->SQLConnection1->Close();
}

// While it lives, the main window's automatic backup makes no copy: its timer
// is stopped and a copy in progress is waited for, so that no two copies hold
// the database in backup mode at once and none runs while it is replaced.
class AutomaticBackupHold {
  public:
    // With no main window open there is nothing to hold, and the destructor does nothing either.
    AutomaticBackupHold() : main_(MainWindowLink::current()) {
        if (main_)
            timerWasActive_ = main_->holdAutomaticBackup();
    }
    ~AutomaticBackupHold() {
        // The timer restarts only if it was running before and the same main window is still open.
        // A main window closed in between, or a different one, is left alone.
        if (main_ && timerWasActive_ && MainWindowLink::current() == main_)
            main_->releaseAutomaticBackup();
    }
    AutomaticBackupHold(const AutomaticBackupHold&) = delete;
    AutomaticBackupHold& operator=(const AutomaticBackupHold&) = delete;

  private:
    MainWindowLink* main_;
    bool timerWasActive_ = false;
};

// The tooltip also serves as the dialog's title (see btnBuscar1Click and btnBuscar2Click).
QToolButton* makeBrowseButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

Edit* makePathBox(QWidget* parent, const char* name) {
    auto* box = new Edit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumWidth(kPathBoxWidth);
    return box;
}

}  // namespace

// Widgets are built before handlers are connected, since connecting needs them to exist.
TFBackup::TFBackup(QWidget* owner) : Form(owner) {
    buildWindow();
    connectHandlers();
}

TFBackup::~TFBackup() = default;

Form* TFBackup::formVariable() const {
    return FBackup;
}

void TFBackup::buildWindow() {
    setObjectName(QStringLiteral("FBackup"));
    setWindowTitle(QStringLiteral("Realizar / Restaurar Backup"));
    Label1 = new QLabel(QStringLiteral("Realizar Backup para: "), this);
    txtCaminhoRealizar = makePathBox(this, "txtCaminhoRealizar");
    btnBuscar1 = makeBrowseButton(this, "btnBuscar1",
                                  QStringLiteral("Aponte o local onde será salvo o backup"));
    btnRealizar = makeButton(this, "btnRealizar", QStringLiteral("Realizar Backup"));
    Label2 = new QLabel(QStringLiteral("Restaurar Backup de: "), this);
    txtCaminhoRestaurar = makePathBox(this, "txtCaminhoRestaurar");
    btnBuscar2 = makeBrowseButton(this, "btnBuscar2",
                                  QStringLiteral("Localize o arquivo de backup MERIVOX.GDB"));
    btnRestaurar = makeButton(this, "btnRestaurar", QStringLiteral("Restaurar Backup"));
    btnSair = makeButton(this, "btnSair", QStringLiteral("Sair"));

    auto* layout = new QGridLayout(this);
    // Column 0 holds the path boxes and column 1 the browse buttons; rows 3 and 7 stay empty as
    // gaps between the parts.
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(txtCaminhoRealizar, 1, 0);
    layout->addWidget(btnBuscar1, 1, 1);
    layout->addWidget(btnRealizar, 2, 0, Qt::AlignLeft);
    layout->setRowMinimumHeight(3, kPartGap);
    layout->addWidget(Label2, 4, 0, 1, 2);
    layout->addWidget(txtCaminhoRestaurar, 5, 0);
    layout->addWidget(btnBuscar2, 5, 1);
    layout->addWidget(btnRestaurar, 6, 0, Qt::AlignLeft);
    layout->setRowMinimumHeight(7, kPartGap);
    layout->addWidget(btnSair, 8, 0, 1, 2, Qt::AlignRight);
}

void TFBackup::connectHandlers() {
    connectHandler(btnBuscar1, &QToolButton::clicked, this, &TFBackup::btnBuscar1Click);
    connectHandler(btnBuscar2, &QToolButton::clicked, this, &TFBackup::btnBuscar2Click);
    connectHandler(btnRealizar, &QPushButton::clicked, this, &TFBackup::btnRealizarClick);
    connectHandler(btnRestaurar, &QPushButton::clicked, this, &TFBackup::btnRestaurarClick);
    connectHandler(btnSair, &QPushButton::clicked, this, &TFBackup::btnSairClick);
    // Clicking a path box opens the same dialog as its browse button.
    onClick(txtCaminhoRealizar, [this] { txtCaminhoRealizarClick(); });
    onClick(txtCaminhoRestaurar, [this] { txtCaminhoRestaurarClick(); });
}

// Each show proposes the configured backup location again, replacing whatever was typed before.
void TFBackup::FormShow() {
    reopenConfiguration();
    txtCaminhoRealizar->setText(
        DM->TBCONFIG->FieldByName(QStringLiteral("LOCAL_BACKUP_BANCO")).AsString());
}

void TFBackup::txtCaminhoRealizarClick() {
    btnBuscar1->click();
}

void TFBackup::txtCaminhoRestaurarClick() {
    btnBuscar2->click();
}

void TFBackup::btnBuscar1Click() {
    if (const std::optional<QString> file =
            chooseSaveFile(this, btnBuscar1->toolTip(), kNomeProposto, kFiltroBanco))
        txtCaminhoRealizar->setText(*file);
}

void TFBackup::btnBuscar2Click() {
    // The save dialog lets the file be typed; choosing an existing one is the point.
    if (const std::optional<QString> file = chooseSaveFile(
            this, btnBuscar2->toolTip(), kNomeProposto, kFiltroBanco, OverwriteQuestion::DontAsk))
        txtCaminhoRestaurar->setText(*file);
}

void TFBackup::btnRealizarClick() {
    reopenConfiguration();
    const QString source = DM->SQLConnection1->databaseString();
    // A database string that does not name a local file goes to the server's engine instead of a
    // file copy.
    if (!isLocalDatabase(source)) {
        backupOnTheServer(source, txtCaminhoRealizar->text());
        return;
    }
    if (!QFileInfo(source).isFile())
        return;  // a database reached through a server is no file of this desktop
    const QString target = txtCaminhoRealizar->text();
    // An empty target, or one naming the source file itself, is refused with the copy-failure
    // message before anything is held.
    if (target.isEmpty() || namesSameFile(source, target)) {
        showInformation(copyFailure(source, target));
        return;
    }
    // The hold lasts until the method returns, so the timer restarts only after the copy and its
    // message.
    AutomaticBackupHold hold;
    try {
        copyOffTheWindowThread(source, target);
    } catch (const std::exception&) {
        // Any error gives the same message, without the engine's reason (unlike the server path).
        showInformation(copyFailure(source, target));
        return;
    }
    showInformation(kBackupRealizado);
}

// A database on a server is no file of this desktop: the server's engine
// writes the backup, on the server, at the path typed, and the message says where.
void TFBackup::backupOnTheServer(const QString& source, const QString& target) {
    const DatabaseString banco = parseDatabaseString(source);
    // The path names a place on the server, so a relative one such as "backup.gdb" is refused with
    // a request for the full path.
    if (!QDir::isAbsolutePath(target)) {
        showInformation(nenhumBackup(source, target, caminhoNoServidor(banco.host)));
        return;
    }
    AutomaticBackupHold hold;
    try {
        // A second connection with the main one's settings, so the worker does not use the main
        // connection.
        Connection account(QStringLiteral("MANUAL_BACKUP"));
        account.copySettingsFrom(*DM->SQLConnection1);
        // The window waits for the worker, so the locals captured by reference outlive it; an
        // exception thrown there reaches the catch below.
        runOffTheWindowThread(*this, [&] { backup::serverBackup(account, banco.path, target); });
    } catch (const std::exception& error) {
        showInformation(nenhumBackup(source, target, reasonOf(error)));
        return;
    }
    showInformation(backupNoServidor(banco.host, target));
}

// The lock-and-copy of the automatic backup, through an attachment of its own.
void TFBackup::copyOffTheWindowThread(const QString& source, const QString& target) {
    // Opened and closed on the worker itself; a failure skips Close and propagates to
    // btnRealizarClick.
    Connection connection(QStringLiteral("MANUAL_BACKUP"));
    connection.copySettingsFrom(*DM->SQLConnection1);
    runOffTheWindowThread(*this, [&] {
        connection.Open();
        backup::copyDatabase(connection, source, target);
        connection.Close();
    });
}

void TFBackup::btnRestaurarClick() {
    // Rights are read from the database at each click, not remembered.
    if (!rights::readSignedInUser().hasConfigurationMenu()) {
        showInformation(kSemPermissao);
        return;
    }
    // Read before the question, so a missing configuration file raises before the user is asked
    // anything.
    const QString target = configuredDatabase();
    if (!confirm(kPerguntaRestaurar))
        return;
    // Closed as soon as the user confirms; only a completed restore opens it again.
    DM->SQLConnection1->Close();
    reopenConfiguration();
    const QString backupFile = txtCaminhoRestaurar->text();
    // A path that names no existing file ends the restore silently.
    if (!QFileInfo(backupFile).isFile())
        return;
    // Only a file this desktop opens is replaced: no other desktop holds it.
    if (!isLocalDatabase(target)) {
        showInformation(restauracaoRecusada(backupFile, target,
                                            bancoNoServidor(parseDatabaseString(target).host)));
        return;
    }
    restore(backupFile, target);
}

void TFBackup::restore(const QString& backupFile, const QString& target) {
    AutomaticBackupHold hold;
    try {
        Connection check(QStringLiteral("RESTORE_CHECK"));
        check.copySettingsFrom(*DM->SQLConnection1);
        // The copy is prepared on the worker and handed back as a temporary file, which the
        // replacement then puts in place of the target.
        std::unique_ptr<QTemporaryFile> copy = runOffTheWindowThread(
            *this, [&] { return backup::copyForRestore(backupFile, target, check); });
        // Every attachment ends before replaceDatabase touches the target file; the hold above has
        // already stopped the automatic backup's.
        closeEveryConnection();
        backup::replaceDatabase(*copy, target, check);
    } catch (const std::exception& error) {
        showInformation(restauracaoRecusada(backupFile, target, reasonOf(error)));
        return;
    }
    // Reopened only after a successful replacement; the program then ends so that every window
    // reads the restored data.
    DM->SQLConnection1->Open();
    showInformation(kBackupRestaurado);
    endProgram();
}

void TFBackup::btnSairClick() {
    close();
}
