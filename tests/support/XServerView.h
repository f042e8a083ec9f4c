// What the X server itself says of the windows on it, read on a connection
// of its own (not the toolkit's, whose idea of the frames is what is being
// tested): the work area the window manager leaves the windows, and where a
// window's frame, title bar and borders included, lies on the screen.
#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

struct xcb_connection_t;

class XServerView {
  public:
    explicit XServerView(const QString& display);
    ~XServerView();
    XServerView(const XServerView&) = delete;
    XServerView& operator=(const XServerView&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // A window manager has taken the screen (_NET_SUPPORTING_WM_CHECK).
    bool windowManagerRunning();
    // The work area of the first desktop (_NET_WORKAREA); none before the
    // window manager sets it.
    std::optional<QRect> workArea();
    // A top-level window's own area on the screen.
    std::optional<QRect> areaOf(unsigned window);
    // The frame around a top-level window: its own area on the screen widened
    // by the extents the window manager gives its frame (_NET_FRAME_EXTENTS);
    // none before the window manager has framed it.
    std::optional<QRect> frameOf(unsigned window);
    // The window manager holds the window maximised both ways (_NET_WM_STATE).
    bool heldMaximised(unsigned window);
    // Asks the window manager to maximise a window both ways, or to restore
    // it, as its title bar's button does: a _NET_WM_STATE message to the root
    // window, from the person (source 2).
    void askToMaximise(unsigned window, bool maximised);

  private:
    unsigned atom(const char* name);
    // The 32-bit values of a property (cardinals, windows or atoms), empty
    // when it is not set.
    std::vector<unsigned> values(unsigned window, const char* property, unsigned type);

    xcb_connection_t* connection_ = nullptr;
    unsigned root_ = 0;
};
