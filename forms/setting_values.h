#pragma once

#include "forms/settings.h"

#include <optional>
#include <string>

namespace forms {

// The first enumerated setting whose stored value the program cannot show, as the user reads it
// ("设置 shape 的值 1 无法显示"), or nothing when every value is one of its type's.
std::optional<std::string> undrawableSetting(const Settings& settings);

} // namespace forms
