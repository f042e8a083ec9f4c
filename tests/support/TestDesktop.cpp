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

QString programOf(WindowManager manager) {
    switch (manager) {
        case WindowManager::Openbox:
            return QStringLiteral("openbox");
        case WindowManager::Xfwm4:
            return QStringLiteral("xfwm4");
        case WindowManager::Metacity:
            return QStringLiteral("metacity");
        case WindowManager::KWin:
            return QStringLiteral("kwin_x11");
    }
    return {};
}

TestDesktop::TestDesktop(const QSize& screen, int panelHeight, WindowManager manager) {
    if (!folder_.isValid())
        failure_ = QStringLiteral("no temporary folder for the desktop");
    else if (startServer(screen) && startBus() && startPanel(panelHeight) &&
             startWindowManager(manager))
        waitForWorkArea(screen, panelHeight, manager);
}

TestDesktop::~TestDesktop() {
    stop(panel_);
    stop(windowManager_);
    stop(bus_);  // what it started for the window manager (its settings daemon) ends with it
    stop(server_);
}

bool TestDesktop::start(QProcess& process, const QString& program, const QStringList& arguments,
                        const QString& installedBy) {
    process.start(program, arguments);
    if (process.waitForStarted(kStartGuardMs))
        return true;
    failure_ = QStringLiteral("%1 did not start (%2 installs it): %3")
                   .arg(program, installedBy, process.errorString());
    return false;
}

QByteArray TestDesktop::firstLineOf(QProcess& process) {
    QByteArray output;
    while (!output.contains('\n') && process.state() == QProcess::Running &&
           process.waitForReadyRead(kStartGuardMs))
        output += process.readAllStandardOutput();
    return output.contains('\n') ? output.left(output.indexOf('\n')).trimmed() : QByteArray();
}

// -displayfd: the server takes the first display number no other server
// holds and writes it on its output once it accepts connections.
bool TestDesktop::startServer(const QSize& screen) {
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    if (!start(server_, QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                QStringLiteral("-nolisten"), QStringLiteral("tcp")},
               QStringLiteral("scripts/install-deps.sh")))
        return false;
    const QByteArray number = firstLineOf(server_);
    if (number.isEmpty()) {
        failure_ = QStringLiteral("Xvfb gave no display: ") +
                   QString::fromLocal8Bit(server_.readAllStandardError());
        return false;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}

// The session bus runs in the foreground (its process id is the one held)
// and writes its address once it takes connections.
bool TestDesktop::startBus() {
    bus_.setProcessChannelMode(QProcess::SeparateChannels);
    bus_.setProcessEnvironment(environment());
    if (!start(bus_, QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")},
               QStringLiteral("scripts/install-deps.sh")))
        return false;
    busAddress_ = QString::fromLatin1(firstLineOf(bus_));
    if (busAddress_.isEmpty()) {
        failure_ = QStringLiteral("the session bus gave no address: ") +
                   QString::fromLocal8Bit(bus_.readAllStandardError());
        return false;
    }
    return true;
}

// Openbox with its own settings: the theme Debian installs with it.
QString TestDesktop::writeOpenboxSettings() const {
    const QString path = folder_.filePath(QStringLiteral("openbox.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
        "  <theme><name>Clearlooks</name></theme>\n"
        "</openbox_config>\n");
    return path;
}

// Each as its desktop starts it, without a session manager; xfwm4, metacity
// and KWin with their compositors, as Xfce 4.18, GNOME Flashback and Plasma 5
// have them (KWin's by default, and Breeze, its default decoration).
bool TestDesktop::startWindowManager(WindowManager manager) {
    QStringList arguments;
    switch (manager) {
        case WindowManager::Openbox: {
            const QString settings = writeOpenboxSettings();
            if (settings.isEmpty()) {
                failure_ = QStringLiteral("openbox's settings could not be written");
                return false;
            }
            arguments = {QStringLiteral("--config-file"), settings, QStringLiteral("--sm-disable")};
            break;
        }
        case WindowManager::Xfwm4:
            arguments = {QStringLiteral("--compositor=on")};
            break;
        case WindowManager::Metacity:
            arguments = {QStringLiteral("--sm-disable")};
            break;
        case WindowManager::KWin:
            break;
    }
    windowManager_.setProcessEnvironment(environment());
    // To a file: what a window manager says as it goes (KWin a line or two a
    // window) would fill a pipe nobody reads, and the window manager would wait.
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.setStandardOutputFile(windowManagerLog());
    return start(windowManager_, programOf(manager), arguments,
                 QStringLiteral("scripts/install-deps.sh"));
}

// The panel stands on the screen before the window manager starts, which
// takes it with the windows it finds there: a window mapped while a window
// manager is still starting may go unseen (openbox then leaves its strip in
// the work area now and then).
bool TestDesktop::startPanel(int panelHeight) {
    panel_.setProcessEnvironment(environment());
    panel_.setProcessChannelMode(QProcess::SeparateChannels);
    if (!start(panel_, QStringLiteral(VX_PANEL_DOCK), {QString::number(panelHeight)},
               QStringLiteral("the build")))
        return false;
    if (firstLineOf(panel_) == "ready")
        return true;
    failure_ = QStringLiteral("the panel did not come: ") +
               QString::fromLocal8Bit(panel_.readAllStandardError());
    return false;
}

// The desktop is ready once the window manager has taken the screen and set
// the work area with the panel's strip left out.
bool TestDesktop::waitForWorkArea(const QSize& screen, int panelHeight, WindowManager manager) {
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
    QFile log(windowManagerLog());
    log.open(QIODevice::ReadOnly);
    failure_ = QStringLiteral("%1 did not take the screen of %2 with the panel's strip left out: ")
                   .arg(programOf(manager), display_) +
               QString::fromLocal8Bit(log.readAll());
    return false;
}

QProcessEnvironment TestDesktop::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_FONT_DPI", "QT_SCALE_FACTOR",
          "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
          "XDG_RUNTIME_DIR", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), display_);
    if (!busAddress_.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), homeFolder());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    // GTK's programs (the window managers) ask the bus for no accessibility bus.
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    return environment;
}

QString TestDesktop::homeFolder() const {
    const QString home = folder_.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    return home;
}

QString TestDesktop::windowManagerLog() const {
    return folder_.filePath(QStringLiteral("windowmanager.log"));
}

// Owned by the desktop's user alone, as a session's runtime folder is.
QString TestDesktop::runtimeFolder() const {
    const QString runtime = folder_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return runtime;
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
