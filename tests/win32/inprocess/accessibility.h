#pragma once

class Checks;

namespace toolkit::win32 {
class Win32Backend;
}

// What a reader gets through MSAA from both windows: every control's role, name and state, the edit
// boxes' labels, and default actions that click as the mouse does.
void accessibilityChecks(toolkit::win32::Win32Backend& backend, Checks& checks);
