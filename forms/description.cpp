/*
 * Linear lookups over a window's unit list: by identifier, by designer name, and from a unit to
 * the unit its parent identifier names.
 */
#include "forms/description.h"

namespace forms {

std::optional<std::size_t> WindowDescription::indexOf(UnitId unit) const {
    // The first unit with that identifier wins.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].id == unit)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> WindowDescription::indexOf(std::string_view name) const {
    // Starts at 1, so the window's own unit is never found by name.
    for (std::size_t i = 1; i < units.size(); ++i)
        if (units[i].name == name)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> WindowDescription::containerOf(std::size_t index) const {
    // `index` must be in range; it is not checked here.
    const std::optional<UnitId> parent = units[index].parent;
    return parent ? indexOf(*parent) : std::nullopt;
}

} // namespace forms
