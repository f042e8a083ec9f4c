// A real desktop for the tests of what a window manager does with the
// windows: an X server (Xvfb) with one screen of a given size, on a display
// number no other program uses; a session bus of its own (dbus-daemon), as a
// desktop session has, which the window manager reads its settings through;
// a window manager (openbox, that of LXDE and LXQt; xfwm4, Xfce's;
// metacity, the X11 window manager nearest GNOME's; or KWin, KDE Plasma's,
// with its Breeze decoration); and a panel along the
// bottom (vx_panel_dock) that reserves its strip as a desktop's panel does.
// All of them start with the desktop and are stopped by their process ids
// when it goes; what the bus started for them ends with the bus. A desktop
// that cannot start says why; the test fails on it.
//
//     TestDesktop desktop({1366, 768}, 32, WindowManager::Xfwm4);
//     ASSERT_TRUE(desktop.started()) << desktop.failure().toStdString();
//     process.setProcessEnvironment(desktop.environment());
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

enum class WindowManager { Openbox, Xfwm4, Metacity, KWin };

// The window manager's program name ("openbox", "xfwm4", "metacity", "kwin_x11").
QString programOf(WindowManager manager);

class TestDesktop {
  public:
    TestDesktop(const QSize& screen, int panelHeight,
                WindowManager manager = WindowManager::Openbox);
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    bool started() const { return failure_.isEmpty(); }
    // Why the desktop did not start.
    const QString& failure() const { return failure_; }
    // The X display, as ":12".
    const QString& display() const { return display_; }
    // The environment of a program shown on this desktop: the X display, the
    // desktop's session bus and Qt's X11 platform, no desktop named (so no
    // platform theme is chosen), and a home and a runtime folder of its own
    // under the desktop's folder, so that no setting of the machine's user
    // reaches it and desktops side by side share nothing.
    QProcessEnvironment environment() const;
    // The desktop's home folder (settings a test gives its programs go under
    // its .config).
    QString homeFolder() const;

  private:
    bool startServer(const QSize& screen);
    bool startBus();
    bool startWindowManager(WindowManager manager);
    bool startPanel(int panelHeight);
    bool waitForWorkArea(const QSize& screen, int panelHeight, WindowManager manager);
    bool start(QProcess& process, const QString& program, const QStringList& arguments,
               const QString& installedBy);
    // A line the process writes on its output once it is ready.
    QByteArray firstLineOf(QProcess& process);
    QString writeOpenboxSettings() const;
    QString runtimeFolder() const;
    QString windowManagerLog() const;
    void stop(QProcess& process);

    QTemporaryDir folder_;
    QProcess server_;
    QProcess bus_;
    QProcess windowManager_;
    QProcess panel_;
    QString display_;
    QString busAddress_;
    QString failure_;
};
