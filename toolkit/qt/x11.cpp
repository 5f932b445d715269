/*
 * Helpers over Qt's own xcb connection: finding it when the platform is X11, looking up an atom
 * without creating it, and reading a window's 32-bit property. Each reply is held in an XcbReply,
 * so std::free releases it on every return.
 */
#include "toolkit/qt/x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace toolkit::qt {

xcb_connection_t* qtX11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t existingAtom(xcb_connection_t* connection, std::string_view name) {
    // Passing 1 as only_if_exists makes the server answer XCB_ATOM_NONE instead of creating the
    // atom; a failed request gives a null reply and so none too.
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    if (property == XCB_ATOM_NONE)
        return {};
    // Reads from offset 0 without deleting, at most 1024 32-bit units; a longer property is cut
    // off there.
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the count of 32-bit values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace toolkit::qt
