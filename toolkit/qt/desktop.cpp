#include "toolkit/qt/desktop.h"

#include "toolkit/qt/x11.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include <string_view>
#include <vector>

namespace toolkit::qt {

namespace {

std::vector<std::uint32_t> rootCardinals(xcb_connection_t* connection, xcb_window_t root,
                                         std::string_view name) {
    return property32(connection, root, existingAtom(connection, name), XCB_ATOM_CARDINAL);
}

// The window manager's work area of the current desktop in X's own pixels: the screen less every
// panel's and dock's strut; empty where the platform is not X11 or the window manager names none.
// Qt leaves it out on a desktop of several monitors, since it is one rectangle for all of them; cut
// down to each monitor it still keeps a window off every panel.
QRect x11WorkArea() {
    xcb_connection_t* connection = qtX11Connection();
    if (connection == nullptr)
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return {};
    const std::vector<std::uint32_t> current =
        rootCardinals(connection, screen->root, "_NET_CURRENT_DESKTOP");
    const std::size_t desktop = current.empty() ? 0 : current.front();
    const std::vector<std::uint32_t> areas = rootCardinals(connection, screen->root, "_NET_WORKAREA");
    if (areas.size() < 4 * (desktop + 1))
        return {};
    const std::uint32_t* area = areas.data() + 4 * desktop;
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
}

forms::Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// A screen's free area in the logical pixels of its geometry. Qt keeps a screen's origin in X's pixels
// and divides only its size by the screen's scale.
QRect availableArea(const QScreen& screen, const QRect& workArea) {
    const QRect logical = screen.availableGeometry();
    if (workArea.isEmpty())
        return logical;
    const qreal scale = screen.devicePixelRatio();
    const QPoint origin = screen.geometry().topLeft();
    const QRect native(origin, screen.geometry().size() * scale);
    const QRect free = native & workArea;
    if (free.isEmpty())
        return logical;
    const QRect mapped(origin + (free.topLeft() - origin) / scale, free.size() / scale);
    return logical & mapped;
}

std::optional<std::size_t> indexOf(const QList<QScreen*>& screens, const QScreen* screen) {
    const qsizetype at = screen != nullptr ? screens.indexOf(screen) : -1;
    if (at < 0)
        return std::nullopt;
    return static_cast<std::size_t>(at);
}

} // namespace

forms::Desktop currentDesktop() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect workArea = x11WorkArea();
    forms::Desktop desktop;
    for (const QScreen* screen : screens)
        desktop.monitors.push_back({toRect(screen->geometry()), toRect(availableArea(*screen, workArea)),
                                    screen == QGuiApplication::primaryScreen()});
    if (const QWidget* active = QApplication::activeWindow())
        desktop.active_window_monitor = indexOf(screens, active->screen());
    desktop.pointer_monitor = indexOf(screens, QGuiApplication::screenAt(QCursor::pos()));
    return desktop;
}

} // namespace toolkit::qt
