#pragma once

class Checks;

namespace toolkit::win32 {
class Win32Backend;
}

// The start button's scenarios (tests/super_btn/scenario_table.h, the table the Qt build's widget test
// plays) performed with real input on the built start window: the look each comes to, and the sounds
// and clicks it made in order. Then the pressed look: the hovered one 2 px lower.
void startButtonChecks(toolkit::win32::Win32Backend& backend, Checks& checks);
