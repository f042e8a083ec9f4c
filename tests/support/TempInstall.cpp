/*
 * Points the installation folder at a fresh temporary folder while the object lives and restores
 * the previous folder afterwards. Both steps drop the cached installation settings. The file
 * helpers resolve names inside that folder and throw `std::runtime_error` when a file cannot be
 * written or read.
 */
#include "tests/support/TempInstall.h"

#include <QFile>
#include <stdexcept>

#include "platform/sys/InstallDir.h"
#include "platform/sys/Settings.h"

TempInstall::TempInstall() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary installation folder");
    m_previousDir = setInstallDirForTests(m_dir.path());
    // Cached settings would otherwise still come from the previous folder.
    InstallationSettings::forgetCurrentForTests();
}

TempInstall::~TempInstall() {
    // Restores the folder first, so the next settings read uses the restored folder.
    setInstallDirForTests(m_previousDir);
    InstallationSettings::forgetCurrentForTests();
}

QString TempInstall::dir() const {
    return m_dir.path() + u'/';
}

QString TempInstall::filePath(const QString& fileName) const {
    return dir() + fileName;
}

void TempInstall::writeFile(const QString& fileName, const QByteArray& bytes) const {
    QFile file(filePath(fileName));
    // A short write also throws.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

void TempInstall::writeText(const QString& fileName, const QString& text) const {
    writeFile(fileName, text.toUtf8());
}

QByteArray TempInstall::readFile(const QString& fileName) const {
    QFile file(filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    return file.readAll();
}

bool TempInstall::exists(const QString& fileName) const {
    return QFile::exists(filePath(fileName));
}
