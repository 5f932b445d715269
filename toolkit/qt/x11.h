#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace toolkit::qt {

// A reply or event of libxcb, which the caller frees.
template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Qt's own connection to the X server; none where the platform is not X11.
xcb_connection_t* qtX11Connection();

// The atom of that name; none where the server knows no such name (and so nobody uses it).
xcb_atom_t existingAtom(xcb_connection_t* connection, std::string_view name);

// A property of 32-bit values of the given type; empty where the window has none of that kind.
std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type);

} // namespace toolkit::qt
