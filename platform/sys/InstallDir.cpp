/*
 * Resolves the installation folder: a test override when one is set, otherwise the executable's
 * folder, each ending with a slash.
 */
#include "platform/sys/InstallDir.h"

#include <QCoreApplication>
#include <mutex>

namespace {

std::mutex installDirMutex;
// Empty means no override; it is read and written only while installDirMutex is held.
QString installDirOverride;

QString withTrailingSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

}  // namespace

QString installDir() {
    {
        std::lock_guard lock(installDirMutex);
        if (!installDirOverride.isEmpty())
            return installDirOverride;
    }
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

QString installFilePath(const QString& fileName) {
    return installDir() + fileName;
}

QString setInstallDirForTests(const QString& dir) {
    std::lock_guard lock(installDirMutex);
    QString previous = installDirOverride;
    installDirOverride = dir.isEmpty() ? QString() : withTrailingSlash(dir);
    return previous;
}
