/*
 * Loads the installation's INI settings file, creating it with every default when it is absent and
 * keeping its permissions owner-only because it holds passwords. Each value is read through
 * SettingsReader, which falls back to the built-in default for any key missing from the file.
 * InstallationSettings::current loads the file from the installation folder once and caches it
 * under a mutex until a test forgets it.
 */
#include "platform/sys/Settings.h"

#include <QFile>
#include <QSettings>
#include <QtDebug>
#include <mutex>
#include <optional>

#include "platform/sys/InstallDir.h"

namespace {

// Owner read and write only, as in mode 0600.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct SettingDefault {
    const char* key;
    QVariant value;
};

// The whole file as it is created: every key with its default value.
const std::vector<SettingDefault>& settingDefaults() {
    static const std::vector<SettingDefault> defaults = {
        {"db/user", QStringLiteral("SYSDBA")},
        {"db/password", QStringLiteral("masterkey")},
        {"login/default_user", QStringLiteral("ADMIN")},
        {"login/default_password", QStringLiteral("ADMIN")},
        {"web/product_address", QStringLiteral("https://www.vertexa.com.br")},
        {"web/support_address", QStringLiteral("https://www.vertexa.com.br/suporte")},
        {"web/maker_address", QStringLiteral("www.vertexa.com.br")},
        {"web/support_email", QStringLiteral("suporte@vertexa.com.br")},
        {"update/location", QStringLiteral("https://atualizacao.vertexa.com.br")},
        {"update/public_key", QString()},
        {"tools/calculator",
         QStringList{"gnome-calculator", "galculator", "kcalc", "mate-calc", "xcalc"}},
        {"tools/text_editor",
         QStringList{"gedit", "gnome-text-editor", "mousepad", "kate", "pluma", "xed"}},
        {"tools/onscreen_keyboard", QStringList{"onboard", "florence"}},
        {"labels/thermal_printer_queue", QString()},
    };
    return defaults;
}

// A linear search of the defaults table; an unknown key yields an invalid QVariant, which reads as
// an empty text or list.
QVariant defaultOf(const char* key) {
    for (const SettingDefault& setting : settingDefaults()) {
        if (qstrcmp(setting.key, key) == 0)
            return setting.value;
    }
    return {};
}

void createWithDefaults(const QString& path) {
    {
        QFile file(path);
        // NewOnly fails when the file already exists, so an existing file is never overwritten;
        // the inner scope closes the file before QSettings writes to the same path.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !file.setPermissions(kOwnerOnly)) {
            qWarning("Não foi possível criar o arquivo de configurações %s", qUtf8Printable(path));
            return;
        }
    }
    QSettings settings(path, QSettings::IniFormat);
    for (const SettingDefault& setting : settingDefaults())
        settings.setValue(QString::fromLatin1(setting.key), setting.value);
    // sync writes to disk now, so status reports a write failure at this point.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("Não foi possível gravar o arquivo de configurações %s", qUtf8Printable(path));
}

// The file holds passwords: nobody but its owner may read it.
void keepOwnerOnly(const QString& path) {
    constexpr QFileDevice::Permissions kGroupOrOthers =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile file(path);
    // The file is touched only when some group or other bit is set, so 0644 becomes 0600; a
    // missing file is left alone.
    if (file.exists() && (file.permissions() & kGroupOrOthers))
        file.setPermissions(kOwnerOnly);
}

class SettingsReader {
  public:
    explicit SettingsReader(const QString& path) : m_settings(path, QSettings::IniFormat) {}

    QString text(const char* key) const {
        return m_settings.value(QString::fromLatin1(key), defaultOf(key)).toString();
    }

    QStringList list(const char* key) const {
        QStringList values;
        const QVariant stored = m_settings.value(QString::fromLatin1(key), defaultOf(key));
        // A comma-separated INI value reads as a list and a single value as a one-item list;
        // entries are trimmed and blank ones dropped, so an empty setting gives no candidates.
        for (const QString& value : stored.toStringList()) {
            if (!value.trimmed().isEmpty())
                values.append(value.trimmed());
        }
        return values;
    }

  private:
    QSettings m_settings;
};

std::mutex currentMutex;
// Empty until the first current() call, and empty again after forgetCurrentForTests.
std::optional<InstallationSettings> currentSettings;

}  // namespace

InstallationSettings InstallationSettings::current() {
    std::lock_guard lock(currentMutex);
    if (!currentSettings)
        currentSettings = load(installFilePath(QString::fromLatin1(kFileName)));
    // A copy is returned, so callers never share the cached object.
    return *currentSettings;
}

void InstallationSettings::forgetCurrentForTests() {
    std::lock_guard lock(currentMutex);
    currentSettings.reset();
}

InstallationSettings InstallationSettings::load(const QString& path) {
    // The permission check follows creation, so it applies to a new file as well as an existing
    // one.
    if (!QFile::exists(path))
        createWithDefaults(path);
    keepOwnerOnly(path);
    // Every field below comes from this one reader; a key missing from the file gets its value
    // from settingDefaults.
    const SettingsReader reader(path);
    InstallationSettings settings;
    settings.m_databaseUser = reader.text("db/user");
    settings.m_databasePassword = reader.text("db/password");
    settings.m_defaultLoginUser = reader.text("login/default_user");
    settings.m_defaultLoginPassword = reader.text("login/default_password");
    settings.m_productWebAddress = reader.text("web/product_address");
    settings.m_supportWebAddress = reader.text("web/support_address");
    settings.m_makerWebAddress = reader.text("web/maker_address");
    settings.m_supportEmail = reader.text("web/support_email");
    settings.m_updateLocation = reader.text("update/location");
    settings.m_updatePublicKey = reader.text("update/public_key");
    settings.m_calculatorPrograms = reader.list("tools/calculator");
    settings.m_textEditorPrograms = reader.list("tools/text_editor");
    settings.m_onScreenKeyboardPrograms = reader.list("tools/onscreen_keyboard");
    settings.m_thermalLabelQueue = reader.text("labels/thermal_printer_queue");
    return settings;
}
