#pragma once
// Tells a window each time its platform window is exposed, moved or resized
// while exposed, until the window has taken its frame: a window manager
// reparents a window into its frame and sizes the frame around it in steps,
// and the first exposure may come before the frame is whole.
#include <QObject>
#include <functional>

class QWindow;

class FrameWatch : public QObject {
    Q_OBJECT

  public:
    // Puts a watch on the platform window unless it has one already: a
    // window shown again keeps the watch it was given the first time.
    static void watch(QWindow& window, std::function<void()> changed);
    // The platform window's watch, found among its children by what it is;
    // nullptr where it has none.
    static FrameWatch* of(const QWindow& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    FrameWatch(QWindow& window, std::function<void()> changed);

    std::function<void()> changed_;
};
