// A real desktop for the tests of what a window manager does with the
// windows: an X server (Xvfb) with one screen of a given size, on a display
// number no other program uses, and the openbox window manager (that of LXDE
// and LXQt) keeping a strip free at the bottom as a desktop panel does. Both
// start with the desktop and are stopped by their process ids when it goes.
// A desktop that cannot start says why; the test fails on it.
//
//     TestDesktop desktop({1366, 768}, 32);
//     ASSERT_TRUE(desktop.started()) << desktop.failure().toStdString();
//     process.setProcessEnvironment(desktop.environment());
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class TestDesktop {
  public:
    TestDesktop(const QSize& screen, int panelHeight);
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    bool started() const { return failure_.isEmpty(); }
    // Why the desktop did not start.
    const QString& failure() const { return failure_; }
    // The X display, as ":12".
    const QString& display() const { return display_; }
    // The environment of a program shown on this desktop: the X display and
    // Qt's X11 platform, no desktop named (so no platform theme is chosen)
    // and a home of its own under the desktop's folder, so that no setting of
    // the machine's user reaches it.
    QProcessEnvironment environment() const;
    // The desktop's home folder (settings a test gives its programs go under
    // its .config).
    QString homeFolder() const;

  private:
    bool startServer(const QSize& screen);
    bool startWindowManager(int panelHeight);
    bool waitForWorkArea(const QSize& screen, int panelHeight);
    QString writeWindowManagerSettings(int panelHeight) const;
    void stop(QProcess& process);

    QTemporaryDir folder_;
    QProcess server_;
    QProcess windowManager_;
    QString display_;
    QString failure_;
};
