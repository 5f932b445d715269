/*
 * Lists both window descriptions by address, the start window first.
 */
#include "forms/windows.h"

#include "forms/options_window.h"
#include "forms/start_window.h"

namespace forms {

std::vector<const WindowDescription*> programWindows() {
    return {&StartWindow, &OptionsWindow};
}

} // namespace forms
