// The installation settings: one file beside the executable, Vertexa.ini, created with
// owner-only permissions and its defaults on first use, read once per run.
//
// It holds secrets (the database password): never log, show or put them into error texts.
#pragma once

#include <QString>
#include <QStringList>

class InstallationSettings {
  public:
    static constexpr const char* kFileName = "Vertexa.ini";

    // The settings of this installation (the file in installDir()), read on the first call.
    static InstallationSettings current();
    // Reads a settings file, creating it with the defaults when it is missing.
    static InstallationSettings load(const QString& path);
    // Makes the next current() read the file again (after a test moved the installation).
    static void forgetCurrentForTests();

    // Database account of every connection.
    QString databaseUser() const { return m_databaseUser; }
    QString databasePassword() const { return m_databasePassword; }

    // Account the login window offers while it keeps its default password.
    QString defaultLoginUser() const { return m_defaultLoginUser; }
    QString defaultLoginPassword() const { return m_defaultLoginPassword; }

    // Addresses the windows and reports show or open.
    QString productWebAddress() const { return m_productWebAddress; }
    QString supportWebAddress() const { return m_supportWebAddress; }
    QString makerWebAddress() const { return m_makerWebAddress; }
    QString supportEmail() const { return m_supportEmail; }

    // Where updates come from, and the public key their signatures are checked with.
    QString updateLocation() const { return m_updateLocation; }
    QString updatePublicKey() const { return m_updatePublicKey; }

    // Programs of the tools menu: names looked up on PATH, or absolute paths, first found wins.
    QStringList calculatorPrograms() const { return m_calculatorPrograms; }
    QStringList textEditorPrograms() const { return m_textEditorPrograms; }
    QStringList onScreenKeyboardPrograms() const { return m_onScreenKeyboardPrograms; }

    // Printer queue that takes the raw jobs of the thermal-label printer; empty when none.
    QString thermalLabelQueue() const { return m_thermalLabelQueue; }

  private:
    QString m_databaseUser;
    QString m_databasePassword;
    QString m_defaultLoginUser;
    QString m_defaultLoginPassword;
    QString m_productWebAddress;
    QString m_supportWebAddress;
    QString m_makerWebAddress;
    QString m_supportEmail;
    QString m_updateLocation;
    QString m_updatePublicKey;
    QStringList m_calculatorPrograms;
    QStringList m_textEditorPrograms;
    QStringList m_onScreenKeyboardPrograms;
    QString m_thermalLabelQueue;
};
