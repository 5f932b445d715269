#pragma once

#include "forms/geometry.h"

namespace toolkit::win32 {

// The desktop as the system knows it when a window is placed: every monitor with its work area (what
// the taskbar and docked bars leave free), and the monitors of the program's active window and of the
// pointer.
forms::Desktop currentDesktop();

} // namespace toolkit::win32
