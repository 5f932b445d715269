#pragma once

#include "forms/description.h"

#include <vector>

namespace forms {

// Every window description of the program, in registry order, the start window first.
std::vector<const WindowDescription*> programWindows();

} // namespace forms
