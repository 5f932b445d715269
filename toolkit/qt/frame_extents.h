#pragma once

#include "forms/geometry.h"

#include <optional>

class QWidget;

namespace toolkit::qt {

// The frame the window manager will put around a top-level window that is not mapped yet, in X's own
// pixels, so that the window can be placed once, at its final place and size. Asked of the window
// manager where it offers to tell (an X11 window manager that lists _NET_REQUEST_FRAME_EXTENTS), and
// remembered for later windows of the same kind; empty on every other platform, or where the window
// manager does not tell in time.
std::optional<forms::FrameMargins> frameBeforeMapping(QWidget& window);

} // namespace toolkit::qt
