#include "toolkit/qt/frame_extents.h"

#include "toolkit/qt/x11.h"

#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <utility>
#include <vector>

namespace toolkit::qt {

namespace {

using Clock = std::chrono::steady_clock;

// A window manager answers within milliseconds, also on a busy machine. One that lists the request and
// does not answer in this time is not asked again: its windows are shown with an assumed frame and
// corrected once it is known, as where the request is not offered.
constexpr std::chrono::milliseconds AnswerTime{1000};

// What the process has learnt of the window manager: whether it tells a frame before mapping, and the
// frames it told, by the window flags that decide a frame's decorations.
struct Remembered {
    Qt::WindowFlags flags;
    forms::FrameMargins extents;
};
struct WindowManagerAnswers {
    std::optional<bool> tells_frames;
    std::vector<Remembered> frames;
};

WindowManagerAnswers& answers() {
    static WindowManagerAnswers known;
    return known;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of its own, beside Qt's, to the display Qt uses: Qt's reader thread takes every event
// that arrives on Qt's, and the answer is awaited here, before the window is shown, without running
// the event loop. Also the root window of its default screen.
struct OwnConnection {
    Connection connection{nullptr, &xcb_disconnect};
    xcb_window_t root = XCB_WINDOW_NONE;
};

std::optional<OwnConnection> ownConnection() {
    int screen = 0;
    OwnConnection own{Connection(xcb_connect(nullptr, &screen), &xcb_disconnect)};
    if (xcb_connection_has_error(own.connection.get()))
        return std::nullopt;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(own.connection.get())); roots.rem != 0;
         xcb_screen_next(&roots), --screen)
        if (screen == 0)
            return OwnConnection{std::move(own.connection), roots.data->root};
    return std::nullopt;
}

// Whether all that Qt has asked of the server so far, the new window and its properties among it, has
// been carried out: the window manager reads them when it works the frame out.
void waitForServer(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

struct FrameAtoms {
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// The atoms of the exchange, where the window manager lists the request among what it supports.
std::optional<FrameAtoms> offeredRequest(xcb_connection_t* connection, xcb_window_t root) {
    const FrameAtoms atoms{existingAtom(connection, "_NET_REQUEST_FRAME_EXTENTS"),
                           existingAtom(connection, "_NET_FRAME_EXTENTS")};
    if (atoms.request == XCB_ATOM_NONE || atoms.extents == XCB_ATOM_NONE)
        return std::nullopt;
    const std::vector<std::uint32_t> supported =
        property32(connection, root, existingAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), atoms.request) == supported.end())
        return std::nullopt;
    return atoms;
}

void sendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                 const FrameAtoms& atoms) {
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

bool isExtentsChange(const xcb_generic_event_t& event, xcb_window_t window, const FrameAtoms& atoms) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == atoms.extents && change.state == XCB_PROPERTY_NEW_VALUE;
}

// Waits, until the deadline at most, for the window manager to set the window's extents.
bool awaitExtents(xcb_connection_t* connection, xcb_window_t window, const FrameAtoms& atoms) {
    const Clock::time_point deadline = Clock::now() + AnswerTime;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (const XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection), &std::free})
            if (isExtentsChange(*event, window, atoms))
                return true;
        if (xcb_connection_has_error(connection))
            return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        if (poll(&readable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return false;
    }
}

// _NET_FRAME_EXTENTS lists left, right, top, bottom.
std::optional<forms::FrameMargins> extentsOf(xcb_connection_t* connection, xcb_window_t window,
                                             const FrameAtoms& atoms) {
    const std::vector<std::uint32_t> v = property32(connection, window, atoms.extents, XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    return forms::FrameMargins{static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                               static_cast<int>(v[3])};
}

// The root window above the window; none where the connection reaches another server than Qt's.
std::optional<xcb_window_t> rootAbove(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!tree)
        return std::nullopt;
    return tree->root;
}

std::optional<forms::FrameMargins> askWindowManager(xcb_connection_t* qtConnection, QWidget& window) {
    const std::optional<OwnConnection> own = ownConnection();
    if (!own)
        return std::nullopt;
    xcb_connection_t* connection = own->connection.get();
    const std::optional<FrameAtoms> atoms = offeredRequest(connection, own->root);
    if (!atoms) {
        answers().tells_frames = false;
        return std::nullopt;
    }
    // The request names the native window, which is made now, with all that the window manager reads
    // of it; where the window manager tells nothing, the window is left to be made as it always is.
    const auto id = static_cast<xcb_window_t>(window.winId());
    waitForServer(qtConnection);
    if (rootAbove(connection, id) != own->root)
        return std::nullopt;
    sendRequest(connection, own->root, id, *atoms);
    std::optional<forms::FrameMargins> extents;
    if (awaitExtents(connection, id, *atoms))
        extents = extentsOf(connection, id, *atoms);
    answers().tells_frames = extents.has_value();
    return extents;
}

} // namespace

std::optional<forms::FrameMargins> frameBeforeMapping(QWidget& window) {
    xcb_connection_t* qtConnection = qtX11Connection();
    if (qtConnection == nullptr || answers().tells_frames == false)
        return std::nullopt;
    const Qt::WindowFlags flags = window.windowFlags();
    const auto& frames = answers().frames;
    if (const auto known = std::find_if(frames.begin(), frames.end(),
                                        [flags](const Remembered& r) { return r.flags == flags; });
        known != frames.end())
        return known->extents;
    const auto extents = askWindowManager(qtConnection, window);
    if (extents)
        answers().frames.push_back({flags, *extents});
    return extents;
}

} // namespace toolkit::qt
