#include "tests/support/SchemaDatabase.h"

#include <QFile>
#include <stdexcept>

#include "core/InstallData.h"
#include "core/UDM.h"
#include "platform/data/Connection.h"

namespace testdb {

namespace {

struct Templates {
    QTemporaryDir dir;
    QString main;
    QString config;

    Templates() {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder for the template databases");
        main = dir.filePath(QStringLiteral("TEMPLATE.GDB"));
        config = dir.filePath(QStringLiteral("TEMPLATE_CONFIG.GDB"));
        install::createMainDatabase(main, kUser, kPassword, kDefaultLogin, kDefaultPassword);
        install::createConfigDatabase(config, kUser, kPassword, main);
        // Test data is thrown away: no synchronous writes, for speed.
        install::setForcedWrites(main, kUser, kPassword, false);
        install::setForcedWrites(config, kUser, kPassword, false);
    }
};

const Templates& templates() {
    static const Templates made;
    return made;
}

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

TestDataModule::TestDataModule() {
    copyMainDatabase(mainPath());
    copyConfigDatabase(configPath());
    install_.writeText(QStringLiteral("ConfiguracoesMERIVOX.txt"), mainPath());
    dm_ = std::make_unique<TDM>();
    DM = dm_.get();
    DM->DataModuleCreate();
}

TestDataModule::~TestDataModule() {
    dm_.reset();
    DM = nullptr;
}

}  // namespace testdb
