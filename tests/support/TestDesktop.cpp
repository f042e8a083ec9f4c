#include "tests/support/TestDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "tests/support/XServerView.h"

namespace {

// Guards against a server or window manager that never comes: a hang fails
// the test instead of blocking the run. Not a speed check.
constexpr int kStartGuardMs = 30000;
constexpr int kLookEveryMs = 20;

}  // namespace

TestDesktop::TestDesktop(const QSize& screen, int panelHeight) {
    if (!folder_.isValid())
        failure_ = QStringLiteral("no temporary folder for the desktop");
    else if (startServer(screen) && startWindowManager(panelHeight))
        waitForWorkArea(screen, panelHeight);
}

TestDesktop::~TestDesktop() {
    stop(windowManager_);
    stop(server_);
}

// -displayfd: the server takes the first display number no other server
// holds and writes it on its output once it accepts connections.
bool TestDesktop::startServer(const QSize& screen) {
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(kStartGuardMs)) {
        failure_ = QStringLiteral("Xvfb did not start (scripts/install-deps.sh installs it): ") +
                   server_.errorString();
        return false;
    }
    QByteArray number;
    while (!number.contains('\n') && server_.state() == QProcess::Running &&
           server_.waitForReadyRead(kStartGuardMs))
        number += server_.readAllStandardOutput();
    if (!number.contains('\n')) {
        failure_ = QStringLiteral("Xvfb gave no display: ") +
                   QString::fromLocal8Bit(server_.readAllStandardError());
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

// Openbox with its own settings: the bottom strip kept free, the rest its
// defaults (the theme Debian installs with it).
QString TestDesktop::writeWindowManagerSettings(int panelHeight) const {
    const QString path = folder_.filePath(QStringLiteral("openbox.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                              "  <theme><name>Clearlooks</name></theme>\n"
                              "  <margins><top>0</top><bottom>%1</bottom>"
                              "<left>0</left><right>0</right></margins>\n"
                              "</openbox_config>\n")
                   .arg(panelHeight)
                   .toUtf8());
    return path;
}

bool TestDesktop::startWindowManager(int panelHeight) {
    const QString settings = writeWindowManagerSettings(panelHeight);
    if (settings.isEmpty()) {
        failure_ = QStringLiteral("the window manager's settings could not be written");
        return false;
    }
    windowManager_.setProcessEnvironment(environment());
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--config-file"), settings,
                                                     QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(kStartGuardMs)) {
        failure_ = QStringLiteral("openbox did not start (scripts/install-deps.sh installs it): ") +
                   windowManager_.errorString();
        return false;
    }
    return true;
}

// The window manager is ready once it has taken the screen and set the work
// area with the panel's strip left out.
bool TestDesktop::waitForWorkArea(const QSize& screen, int panelHeight) {
    const QRect expected(0, 0, screen.width(), screen.height() - panelHeight);
    XServerView server(display_);
    if (!server.connected()) {
        failure_ = QStringLiteral("the X server on %1 takes no connection").arg(display_);
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartGuardMs && windowManager_.state() == QProcess::Running) {
        if (server.windowManagerRunning() && server.workArea() == expected)
            return true;
        QThread::msleep(kLookEveryMs);
    }
    failure_ = QStringLiteral("openbox did not take the screen of %1: ").arg(display_) +
               QString::fromLocal8Bit(windowManager_.readAll());
    return false;
}

QProcessEnvironment TestDesktop::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_FONT_DPI", "QT_SCALE_FACTOR",
          "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
          "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), homeFolder());
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));  // no bus here
    return environment;
}

QString TestDesktop::homeFolder() const {
    const QString home = folder_.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    return home;
}

void TestDesktop::stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();  // SIGTERM to its process id
    if (!process.waitForFinished(kStartGuardMs)) {
        process.kill();
        process.waitForFinished(kStartGuardMs);
    }
}
