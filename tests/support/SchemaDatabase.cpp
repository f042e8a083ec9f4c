/*
 * Hands each test its own copies of a main and a configuration database, taken from two template
 * files that are made once and then reused. The templates sit in a folder named from a hash of the
 * schema's create statements and of the program file's name and modification time, so a rebuilt
 * program or a changed schema gets new ones. A lock file keeps two processes from making them
 * together. The fixtures lay out their files before creating the data module DM, which their
 * destructors delete and clear.
 */
#include "tests/support/SchemaDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <stdexcept>

#include "core/InstallData.h"
#include "core/Schema.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/RecordCodes.h"
#include "tests/support/TestDatabase.h"

namespace testdb {

namespace {

// The template databases are made once by each test program build and kept
// beside it, in a folder named after the program, its build time and the
// schema, so that each test process only copies them. A lock keeps two
// processes from making them at once.
QString templateFolder() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto kind : {schema::DatabaseKind::Main, schema::DatabaseKind::Config})
        hash.addData(schema::createStatements(kind).join(QLatin1Char('\n')).toUtf8());
    const QFileInfo program(QCoreApplication::applicationFilePath());
    hash.addData(program.fileName().toUtf8());
    hash.addData(QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
    // The first 16 hex digits of the SHA-256 digest name the folder beside the program.
    const QString name =
        QStringLiteral("test-templates/") + QString::fromLatin1(hash.result().toHex().left(16));
    return QDir(program.absolutePath()).filePath(name);
}

void makeTemplates(const QString& main, const QString& config) {
    const QString mainPart = main + QStringLiteral(".part");
    const QString configPart = config + QStringLiteral(".part");
    QFile::remove(mainPart);
    QFile::remove(configPart);
    install::createMainDatabase(mainPart, kUser, kPassword, kDefaultLogin, kDefaultPassword);
    // The configuration database is given the main template's final path, where main stands once
    // renamed.
    install::createConfigDatabase(configPart, kUser, kPassword, main);
    // Test data is thrown away: no synchronous writes, for speed.
    install::setForcedWrites(mainPart, kUser, kPassword, false);
    install::setForcedWrites(configPart, kUser, kPassword, false);
    // Files get their final names only when complete; an exception before the renames leaves
    // neither name, so the next process makes both again.
    if (!QFile::rename(configPart, config) || !QFile::rename(mainPart, main))
        throw std::runtime_error("cannot put the template databases in place");
}

struct Templates {
    QString main;
    QString config;

    Templates() {
        const QString folder = templateFolder();
        if (!QDir().mkpath(folder))
            throw std::runtime_error("no folder for the template databases");
        main = QDir(folder).filePath(QStringLiteral("TEMPLATE.GDB"));
        config = QDir(folder).filePath(QStringLiteral("TEMPLATE_CONFIG.GDB"));
        // lock() waits while another process holds the lock, and that waiter then finds both
        // templates and only copies them; a stale time of 0 keeps age alone from freeing the lock
        // during a long making.
        QLockFile lock(QDir(folder).filePath(QStringLiteral("making.lock")));
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw std::runtime_error("cannot lock the template databases");
        if (!QFile::exists(main) || !QFile::exists(config))
            makeTemplates(main, config);
    }
};

// Made on first use with the language's thread-safe static initialisation; if the constructor
// throws, the next call tries again.
const Templates& templates() {
    static const Templates made;
    return made;
}

// QFile::copy does not overwrite, so an existing target throws; the copy is then set to owner read
// and write only.
void copyFile(const QString& from, const QString& to) {
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy the template database to " + to.toStdString());
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

void copyMainDatabase(const QString& path) {
    copyFile(templates().main, path);
}

void copyConfigDatabase(const QString& path) {
    copyFile(templates().config, path);
}

void writeServerAccount(TempInstall& install) {
    install.writeText("Vertexa.ini", QStringLiteral("[db]\nuser=%1\npassword=%2\n")
                                         .arg(TestDatabase::user(), TestDatabase::password()));
}

// Made afresh by the installation code with the server account, not copied from a template.
ServerDatabase::ServerDatabase() : path(folder.filePath("MERIVOX.GDB")) {
    install::createMainDatabase(path, TestDatabase::user(), TestDatabase::password(), kDefaultLogin,
                                kDefaultPassword);
}

void takeStoredCodes(Connection& connection) {
    install::moveGeneratorsPastRows(connection, schema::DatabaseKind::Main);
}

void putGeneratorsBehind(Connection& connection) {
    for (const schema::TableDef* table : schema::tablesOf(schema::DatabaseKind::Main))
        if (schema::hasCodeGenerator(*table))
            putGeneratorBack(connection, codeGeneratorName(table->name));
}

// Two prepared inserts run once per code: code 1 is dated 2001-01-01 and code 60 is 2001-03-01,
// each movement pointing at the day row of the same code. The generators are set back only after
// all rows are in.
void leaveGeneratorsBehind(Connection& connection) {
    Query dia(connection);
    dia.setSQL(
        "insert into TCAIXA_DIARIO (CODIGO, DATA, SALDO_ANTERIOR, VALOR_ENTRADAS, SALDO_DIA)"
        " values (:codigo, :data, 0, 100, 100)");
    Query movimento(connection);
    movimento.setSQL(
        "insert into TMOV_CAIXA (CODIGO, DATA, VALOR, CONTA, CAIXA_DIARIO, DOCUMENTO, DESCRICAO)"
        " values (:codigo, :data, 100, 1, :codigo, 'IMPORTADO', 'SALDO IMPORTADO')");
    for (int codigo = 1; codigo <= kOldCashDays; ++codigo) {
        const QDate data = kOldCashBookStart.addDays(codigo - 1);
        for (Query* insert : {&dia, &movimento}) {
            insert->ParamByName("codigo").setAsInteger(codigo);
            insert->ParamByName("data").setAsDate(data);
            insert->ExecSQL();
        }
    }
    putGeneratorsBehind(connection);
}

std::unique_ptr<Connection> openConnection(const QString& path, const QString& name) {
    auto connection = std::make_unique<Connection>(name);
    connection->setDatabase(path);
    connection->setAccount(kUser, kPassword);
    connection->Open();
    return connection;
}

DatabaseFolder::DatabaseFolder() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for a test database");
    copyMainDatabase(mainPath());
    copyConfigDatabase(configPath());
}

QString DatabaseFolder::folder() const {
    return dir_.path() + QLatin1Char('/');
}

// The databases and the configuration line are in place before the data module is made, and DM
// points at it before DataModuleCreate runs.
TestDataModule::TestDataModule() {
    copyMainDatabase(mainPath());
    copyConfigDatabase(configPath());
    install_.writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), mainPath());
    dm_ = std::make_unique<TDM>();
    DM = dm_.get();
    DM->DataModuleCreate();
}

// DM is cleared once its module is deleted, so later code finds no module rather than a deleted
// one.
TestDataModule::~TestDataModule() {
    dm_.reset();
    DM = nullptr;
}

// install and servidor are built before this body, so the server database already exists; linha
// joins VX_TEST_SERVER and its path as "server:path".
ServerDesktop::ServerDesktop() {
    writeServerAccount(install);
    copyConfigDatabase(install.filePath(QStringLiteral("CONFIG.GDB")));
    linha = qEnvironmentVariable("VX_TEST_SERVER") + QLatin1Char(':') + servidor.path;
    install.writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), linha);
    dm_ = std::make_unique<TDM>();
    DM = dm_.get();
    DM->DataModuleCreate();
}

ServerDesktop::~ServerDesktop() {
    dm_.reset();
    DM = nullptr;
}

}  // namespace testdb
