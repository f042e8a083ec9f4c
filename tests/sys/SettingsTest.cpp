/*
 * Checks InstallationSettings, which reads Vertexa.ini from the folder a TempInstall sets.
 * current() loads the file once per run and keeps it until forgetCurrentForTests. The first time,
 * it creates the file with every default. It narrows the file's permissions to the owner. load
 * reads a named file and does not create Vertexa.ini. Keys missing from an existing file keep
 * their defaults, and the file's bytes stay as written.
 */
#include <gtest/gtest.h>

#include "tests/sys/QtPrinters.h"

#include <QFile>

#include "platform/sys/Settings.h"
#include "tests/support/TempInstall.h"

namespace {

// Permissions the settings file must end with: read and write for the owner, nothing for group or
// others.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions filePermissions(const QString& path) {
    // ReadUser/WriteUser mirror the owner bits for the running user; compare the owner's only.
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(InstallationSettings, FirstUseCreatesTheFileWithDefaultsForTheOwnerOnly) {
    const TempInstall install;
    const InstallationSettings settings = InstallationSettings::current();

    // The file did not exist before current(); reading the settings wrote it.
    ASSERT_TRUE(install.exists("Vertexa.ini"));
    EXPECT_EQ(filePermissions(install.filePath("Vertexa.ini")), kOwnerOnly);
    EXPECT_EQ(settings.databaseUser(), "SYSDBA");
    EXPECT_EQ(settings.databasePassword(), "masterkey");
    EXPECT_EQ(settings.defaultLoginUser(), "ADMIN");
    EXPECT_EQ(settings.defaultLoginPassword(), "ADMIN");
    EXPECT_TRUE(settings.supportWebAddress().startsWith("https://"));
    EXPECT_TRUE(settings.productWebAddress().startsWith("https://"));
    EXPECT_FALSE(settings.makerWebAddress().isEmpty());
    EXPECT_TRUE(settings.supportEmail().contains(u'@'));
    EXPECT_TRUE(settings.updateLocation().startsWith("https://"));
    EXPECT_TRUE(settings.calculatorPrograms().contains("gnome-calculator"));
    EXPECT_TRUE(settings.textEditorPrograms().contains("gedit"));
    EXPECT_TRUE(settings.onScreenKeyboardPrograms().contains("onboard"));
    EXPECT_TRUE(settings.thermalLabelQueue().isEmpty());

    // Every setting is in the file, where the administrator can change it.
    const QByteArray contents = install.readFile("Vertexa.ini");
    // Checked as raw text, so each section header and key must appear in the file's own syntax for
    // an administrator to find and edit.
    for (const char* key : {"[db]", "password=masterkey", "default_user=ADMIN", "[web]", "[update]",
                            "public_key=", "[tools]", "calculator=", "thermal_printer_queue="})
        EXPECT_TRUE(contents.contains(key)) << key;
}

TEST(InstallationSettings, ReadsAnExistingFileAndLeavesItAsItIs) {
    const TempInstall install;
    const QByteArray written =
        "[db]\nuser=VXUSER\npassword=\"s3gr3do;com=sinais\"\n"
        "[tools]\ncalculator=/opt/calc/bin/calc\ntext_editor=mousepad, gedit\n"
        "[labels]\nthermal_printer_queue=Zebra_TLP2844\n";
    install.writeFile("Vertexa.ini", written);
    QFile::setPermissions(install.filePath("Vertexa.ini"), kOwnerOnly);

    const InstallationSettings settings = InstallationSettings::current();
    EXPECT_EQ(settings.databaseUser(), "VXUSER");
    EXPECT_EQ(settings.databasePassword(), "s3gr3do;com=sinais");
    EXPECT_EQ(settings.calculatorPrograms(), QStringList{"/opt/calc/bin/calc"});
    EXPECT_EQ(settings.textEditorPrograms(), (QStringList{"mousepad", "gedit"}));
    EXPECT_EQ(settings.thermalLabelQueue(), "Zebra_TLP2844");
    // Keys the file does not hold keep their defaults.
    EXPECT_EQ(settings.defaultLoginUser(), "ADMIN");
    // Byte-for-byte equality shows that reading neither rewrote nor reformatted the file.
    EXPECT_EQ(install.readFile("Vertexa.ini"), written);
}

TEST(InstallationSettings, AreReadOncePerRun) {
    const TempInstall install;
    install.writeFile("Vertexa.ini", "[db]\nuser=PRIMEIRO\n");
    EXPECT_EQ(InstallationSettings::current().databaseUser(), "PRIMEIRO");

    install.writeFile("Vertexa.ini", "[db]\nuser=SEGUNDO\n");
    // The new contents are ignored because the first read is kept for the rest of the run.
    EXPECT_EQ(InstallationSettings::current().databaseUser(), "PRIMEIRO");

    InstallationSettings::forgetCurrentForTests();
    // forgetCurrentForTests drops the kept settings, so the next current() reads the file again.
    EXPECT_EQ(InstallationSettings::current().databaseUser(), "SEGUNDO");
}

TEST(InstallationSettings, AFileOthersCanReadIsClosedToThem) {
    const TempInstall install;
    install.writeFile("Vertexa.ini", "[db]\npassword=x\n");
    QFile::setPermissions(install.filePath("Vertexa.ini"),
                          kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Read access for group and others is removed on reading, even though the file already
    // existed.
    InstallationSettings::current();
    EXPECT_EQ(filePermissions(install.filePath("Vertexa.ini")), kOwnerOnly);
}

TEST(InstallationSettings, LoadReadsAGivenFile) {
    const TempInstall install;
    install.writeFile("outro.ini", "[login]\ndefault_user=GERENTE\n");
    EXPECT_EQ(InstallationSettings::load(install.filePath("outro.ini")).defaultLoginUser(),
              "GERENTE");
    // Loading a named file leaves the default settings file uncreated.
    EXPECT_FALSE(install.exists("Vertexa.ini"));
}

}  // namespace
