// The automatic backup's consistent copy of the database file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <limits>

#include "core/Backup.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "tests/support/SchemaDatabase.h"

namespace {

// Checks the backup helpers and the background backup against throwaway databases. The minute
// setting becomes a timer interval clamped to int, and the lock connection's database string is
// rebuilt from the main one. copyDatabase runs on a connection that writes before and after it,
// and the copy is checked by opening it and counting rows. AutomaticBackup reports through its
// finished signal, whose string argument is empty on success and holds the error otherwise.
TEST(MenuBackup, IntervalInMinutesBecomesATimerInterval) {
    struct Case {
        qint64 minutes;
        int ms;
    };
    // Zero or negative minutes give 0; 35791 minutes is 2147460000 ms, still under the int maximum
    // of 2147483647, while 35792 would be 2147520000 and is clamped to the maximum, as is any
    // larger input.
    const Case cases[] = {
        {-5, 0},
        {0, 0},
        {1, 60000},
        {30, 1800000},
        {35791, 2147460000},
        {35792, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(backup::timerIntervalMs(c.minutes), c.ms) << c.minutes;
}

// Whatever precedes the file path in the first argument is kept and the path comes from the
// second, so a bare path stays bare and a prefixed string keeps its prefix in front of the new
// file.
TEST(MenuBackup, LockConnectionReachesTheFileAsTheMainDatabaseDoes) {
    EXPECT_EQ(backup::databaseStringFor("/data/MERIVOX.GDB", "/data/MERIVOX.GDB"),
              "/data/MERIVOX.GDB");
    EXPECT_EQ(backup::databaseStringFor("servidor:/srv/MERIVOX.GDB", "/srv/MERIVOX.GDB"),
              "servidor:/srv/MERIVOX.GDB");
    EXPECT_EQ(backup::databaseStringFor("localhost/3051:/srv/A.GDB", "/srv/B.GDB"),
              "localhost/3051:/srv/B.GDB");
}

qint64 companyRows(const QString& path) {
    auto connection = testdb::openConnection(path, QStringLiteral("BACKUP_CHECK"));
    return Query::scalarInt(*connection, QStringLiteral("select count(*) from TEMPRESA"));
}

TEST(MenuBackup, CopyIsAnOwnerOnlyDatabaseThatReplacesTheOldBackup) {
    testdb::DatabaseFolder folder;
    QTemporaryDir target;
    const QString backupPath = target.filePath(QStringLiteral("MERIVOX.BKP"));
    {
        // An older backup readable by others is put in place first, so the test shows both that it
        // is replaced and that the new file does not keep its mode.
        QFile old(backupPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older backup");
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadOther);
    }
    {
        auto connection = testdb::openConnection(folder.mainPath(), QStringLiteral("BACKUP_LOCK"));
        // A second attachment writing while the copy runs must not matter.
        connection->ExecuteDirect(QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = 'ANTES'"));
        backup::copyDatabase(*connection, folder.mainPath(), backupPath);
        // The database is released: writing still works and leaves no delta behind.
        connection->ExecuteDirect(QStringLiteral("update TEMPRESA set RAZAO_SOCIAL = 'DEPOIS'"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.mainPath() + QStringLiteral(".delta")));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(backupPath).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(companyRows(backupPath), companyRows(folder.mainPath()));
    // Exactly one file, hidden ones included, means the old backup was replaced and nothing else
    // was left beside it.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(MenuBackup, AutomaticBackupRunsOffTheWindowThreadAndReportsFailures) {
    testdb::DatabaseFolder folder;
    QTemporaryDir target;
    auto main = testdb::openConnection(folder.mainPath(), QStringLiteral("BACKUP_MAIN"));
    AutomaticBackup automatic;
    QSignalSpy finished(&automatic, &AutomaticBackup::finished);

    const QString backupPath = target.filePath(QStringLiteral("copia.gdb"));
    ASSERT_TRUE(automatic.start(*main, folder.mainPath(), backupPath));
    ASSERT_TRUE(finished.wait(30000));
    // takeFirst removes this emission, so the next takeFirst reads the second run's result.
    EXPECT_EQ(finished.takeFirst().at(0).toString(), QString());
    EXPECT_EQ(companyRows(backupPath), 1);

    // A target folder that does not exist: the error comes back, the database is released.
    ASSERT_TRUE(automatic.start(*main, folder.mainPath(), target.filePath("nao/existe.gdb")));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(finished.takeFirst().at(0).toString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.mainPath() + QStringLiteral(".delta")));

    // A database file that does not exist: nothing to copy.
    EXPECT_FALSE(automatic.start(*main, folder.folder() + "NADA.GDB", backupPath));
}

}  // namespace
