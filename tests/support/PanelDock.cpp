// A desktop panel for the tests on a real desktop: a dock window along the
// bottom of the screen of the X server on $DISPLAY that reserves its strip
// (_NET_WM_STRUT_PARTIAL), as Xfce's or GNOME's panel does, so that every
// window manager leaves it out of the work area. It writes "ready" once its
// window is on the screen, and stays until it is stopped (SIGTERM) or its X
// server goes.
//
//     vx_panel_dock <height in pixels>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/XcbBasics.h"

namespace {

void setProperty(xcb_connection_t* connection, xcb_window_t window, const char* name,
                 xcb_atom_t type, const std::vector<uint32_t>& values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, xcb::atom(connection, name),
                        type, 32, static_cast<uint32_t>(values.size()), values.data());
}

}  // namespace

int main(int argc, char* argv[]) {
    const int height = argc > 1 ? std::atoi(argv[1]) : 0;
    if (height <= 0) {
        std::fprintf(stderr, "usage: vx_panel_dock <height in pixels>\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "vx_panel_dock: no X server on $DISPLAY\n");
        return 1;
    }
    const xcb_screen_t& screen = xcb::screenNumbered(connection, screenNumber);
    const uint32_t width = screen.width_in_pixels;
    const uint32_t bottom = static_cast<uint32_t>(height);
    const int16_t top = static_cast<int16_t>(screen.height_in_pixels - height);

    const xcb_window_t dock = xcb_generate_id(connection);
    const uint32_t background = screen.black_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, dock, screen.root, 0, top,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    setProperty(connection, dock, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM,
                {xcb::atom(connection, "_NET_WM_WINDOW_TYPE_DOCK")});
    // On every workspace.
    setProperty(connection, dock, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {0xFFFFFFFFu});
    // left, right, top, bottom; then the start and end of each strip along its edge.
    setProperty(connection, dock, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 0, bottom});
    setProperty(connection, dock, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, width - 1});
    xcb_map_window(connection, dock);
    // Once the server has answered a request sent after the map, the panel
    // stands on the screen: a window manager started now finds it there.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    // Nothing to answer: waits until the server goes (or a signal ends it).
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    xcb_disconnect(connection);
    return 0;
}
