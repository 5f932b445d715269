#pragma once

#include "forms/geometry.h"

namespace toolkit::qt {

// The desktop as Qt knows it when a window is placed: every screen (one per monitor) with the area its
// panels and docks leave free, in the logical pixels that QWidget::move() takes, and the screens of
// the program's active window and of the pointer.
forms::Desktop currentDesktop();

} // namespace toolkit::qt
