#pragma once

class Checks;

namespace toolkit::win32 {
class Win32Backend;
}

// Windows whose creation the system refuses at each step, for the frame and for a control: no
// window is left behind, nothing is deleted twice, and the same window opens afterwards. A refused
// start window takes the program's fatal path.
void creationFailureChecks(toolkit::win32::Win32Backend& backend, Checks& checks);
