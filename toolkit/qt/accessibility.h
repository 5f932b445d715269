#pragma once

namespace toolkit::qt {

// Lets assistive technology see every window and control of the toolkit as the kind it is, named
// by the rules of forms/accessibility.h. Called once the application exists; calling it again does
// nothing.
void installAccessibleControls();

} // namespace toolkit::qt
