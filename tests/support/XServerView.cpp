/*
 * Reads the window manager's state from an X server over an xcb connection of its own, which the
 * constructor opens and the destructor closes. A failed connect leaves connection_ null, and then
 * values() and areaOf() answer with nothing. Each property read goes through values(), which
 * fetches the 32-bit items of one property on one window. workArea, frameOf and heldMaximised
 * interpret those items, while areaOf asks the server for a window's size and its position
 * relative to the root. askToMaximise is the one call that writes: it sends a client message to
 * the root window.
 */
#include "tests/support/XServerView.h"

#include <algorithm>

#include "tests/support/XcbBasics.h"

using xcb::owned;

// xcb_connect returns a connection object even when it fails, and that object must still be
// disconnected. The connection is kept only on success, so otherwise connection_ stays null and
// connected() is false. screenNumber is filled from the display string: ":12" gives screen 0.
XServerView::XServerView(const QString& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    // The root window of that screen is where _NET_WORKAREA and _NET_SUPPORTING_WM_CHECK are read,
    // and where state requests are sent.
    root_ = xcb::screenNumbered(connection_, screenNumber).root;
}

XServerView::~XServerView() {
    if (connection_)
        xcb_disconnect(connection_);
}

unsigned XServerView::atom(const char* name) {
    return xcb::atom(connection_, name);
}

// Asks for at most 64 items from offset 0, since the length argument counts 4-byte units, and does
// not delete the property. A missing reply, or a reply of another format or type, gives an empty
// vector. The value length comes back in bytes, hence the division: a 16-byte _NET_WORKAREA gives
// four items.
std::vector<unsigned> XServerView::values(unsigned window, const char* property, unsigned type) {
    if (!connection_)
        return {};
    const auto reply = owned(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 64),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<unsigned>(first, first + xcb_get_property_value_length(reply.get()) / 4);
}

// The property holds a window id when it is set, and any value present counts as a running
// manager.
bool XServerView::windowManagerRunning() {
    return !values(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
}

// _NET_WORKAREA lists x, y, width and height for each desktop in turn, and only the first four
// items, the first desktop's, are used. For example, 0,0,1366,736 becomes QRect(0, 0, 1366, 736).
std::optional<QRect> XServerView::workArea() {
    const std::vector<unsigned> area = values(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (area.size() < 4)
        return std::nullopt;
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
}

// A reparented window's geometry is relative to its frame. Translating its (0,0) into root
// coordinates gives its place on the screen, and the width and height come from the geometry.
std::optional<QRect> XServerView::areaOf(unsigned window) {
    if (!connection_)
        return std::nullopt;
    const auto geometry =
        owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const auto onScreen = owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !onScreen)
        return std::nullopt;
    return QRect(onScreen->dst_x, onScreen->dst_y, geometry->width, geometry->height);
}

std::optional<QRect> XServerView::frameOf(unsigned window) {
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    const std::vector<unsigned> extents = values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    const std::optional<QRect> area = areaOf(window);
    if (extents.size() != 4 || !area)
        return std::nullopt;
    // QRect::adjusted takes left, top, right and bottom deltas, hence the extents order 0, 2, 1,
    // 3. An area at (100,50) of 400x300 with extents 4,4,24,4 gives a frame at (96,26) of 408x328.
    return area->adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
                          static_cast<int>(extents[1]), static_cast<int>(extents[3]));
}

// Both atoms must be present. A window maximised in one direction only, or one with no
// _NET_WM_STATE at all, is not held maximised.
bool XServerView::heldMaximised(unsigned window) {
    const std::vector<unsigned> state = values(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    const auto holds = [&](const char* name) {
        return std::find(state.begin(), state.end(), atom(name)) != state.end();
    };
    return holds("_NET_WM_STATE_MAXIMIZED_HORZ") && holds("_NET_WM_STATE_MAXIMIZED_VERT");
}

void XServerView::askToMaximise(unsigned window, bool maximised) {
    if (!connection_)
        return;
    constexpr uint32_t kRemove = 0;
    constexpr uint32_t kAdd = 1;
    constexpr uint32_t kFromThePerson = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = maximised ? kAdd : kRemove;
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = kFromThePerson;
    // The state request goes to the root with the substructure redirect and notify masks, so the
    // window manager, which redirects the root's substructure, receives it. The flush sends it at
    // once, because no reply follows that would push the buffer out.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}
