// A temporary installation folder for one test: while it lives, the installation folder of
// the system (installDir()) is this empty folder, and the installation settings are read from
// it. The folder is removed and the previous installation restored when it goes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempInstall {
  public:
    TempInstall();
    ~TempInstall();
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    // The folder, ending with "/".
    QString dir() const;
    QString filePath(const QString& fileName) const;

    void writeFile(const QString& fileName, const QByteArray& bytes) const;
    void writeText(const QString& fileName, const QString& text) const;  // UTF-8
    QByteArray readFile(const QString& fileName) const;
    bool exists(const QString& fileName) const;

  private:
    QTemporaryDir m_dir;
    QString m_previousDir;
};
