/*
 * Checks a set of window descriptions for consistency and, when they pass, indexes them for
 * lookup. validate walks each window and its units in order and stops at the first fault, with a
 * message for the user naming the window and the unit. Window and unit identifiers share one set
 * of seen values, so no unit may repeat any window's or any other unit's identifier.
 * Registry::build runs validate first; only then does it keep the window pointers and map each
 * (window, unit, event) to its handler.
 */
#include "forms/registry.h"

#include "forms/setting_values.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace forms {

namespace {

std::string hex(std::uint32_t value) {
    // "0x" plus eight hex digits and the terminator take 11 bytes, so any 32-bit value fits.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", value);
    return buffer;
}

// The messages are the program's own words, shown to the user when its windows cannot be read.
std::string windowLabel(const WindowDescription& window) {
    return "窗口 " + hex(window.id);
}

std::string unitLabel(const WindowDescription& window, const UnitDescription& unit) {
    std::string label = windowLabel(window) + " 的单元 " + hex(unit.id);
    // The window's own unit has an empty name and gets no bracketed suffix.
    if (!unit.name.empty())
        label += "（" + unit.name + "）";
    return label;
}

bool settingsMatchKind(const UnitDescription& unit) {
    // Each kind must carry its own settings alternative; a value outside the enumerators never
    // matches.
    switch (unit.kind) {
    case Kind::Window: return std::holds_alternative<WindowSettings>(unit.settings);
    case Kind::EditBox: return std::holds_alternative<EditBoxSettings>(unit.settings);
    case Kind::ShapeBox: return std::holds_alternative<ShapeBoxSettings>(unit.settings);
    case Kind::GroupBox: return std::holds_alternative<GroupBoxSettings>(unit.settings);
    case Kind::Label: return std::holds_alternative<LabelSettings>(unit.settings);
    case Kind::Button: return std::holds_alternative<ButtonSettings>(unit.settings);
    case Kind::CheckBox: return std::holds_alternative<CheckBoxSettings>(unit.settings);
    case Kind::RadioBox: return std::holds_alternative<RadioBoxSettings>(unit.settings);
    case Kind::TransLabel: return std::holds_alternative<TransLabelSettings>(unit.settings);
    case Kind::SuperBtn: return std::holds_alternative<SuperBtnSettings>(unit.settings);
    }
    return false;
}

// How many arguments an event of that kind carries, or nothing if the kind has no such event.
std::optional<std::size_t> eventArity(Kind kind, std::int32_t event) {
    // LeftButtonDown carries three arguments on any kind; event 0 depends on the kind, and any
    // other value is unknown.
    if (event == event::LeftButtonDown)
        return 3;
    if (event != 0)
        return std::nullopt;
    switch (kind) {
    case Kind::Window:
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::RadioBox:
    case Kind::SuperBtn: return 0;
    case Kind::Label: return 2;
    default: return std::nullopt;
    }
}

std::optional<std::string> checkUnit(const WindowDescription& window, std::size_t index) {
    const UnitDescription& unit = window.units[index];
    // Comes first, since the later checks switch on the kind.
    if (!isKnownKind(unit.kind))
        return "种类 " + hex(static_cast<std::uint32_t>(unit.kind)) + " 未知";
    const bool own = index == 0;
    // Index 0 must be the window kind, and only index 0 may be.
    if (own != (unit.kind == Kind::Window))
        return own ? "窗口自身的单元不是窗口种类" : "控件的种类是窗口";
    const Category wanted = own ? Category::WindowUnit : Category::Control;
    if (categoryOf(unit.id) != wanted)
        return own ? "标识符不属于窗口自身的单元（0x06）" : "标识符不属于控件（0x16）";
    if (!settingsMatchKind(unit))
        return "设置不是种类 " + std::string(kindName(unit.kind)) + " 的设置";
    if (auto fault = undrawableSetting(unit.settings))
        return fault;
    if (unit.parent) {
        const auto parent = window.indexOf(*unit.parent);
        // The parent must resolve to a group box in this window, never index 0.
        if (!parent || *parent == 0 || window.units[*parent].kind != Kind::GroupBox)
            return "父单元 " + hex(*unit.parent) + " 不是本窗口的 GroupBox";
        if (*parent == index)
            return "父单元是它自己";
    }
    // The stored children list is compared with the parent links as sorted lists, so its order
    // does not matter but repeats do: {b, a} matches parents a and b, while {a, a} does not.
    std::vector<UnitId> expected;
    for (const UnitDescription& other : window.units)
        if (other.parent == unit.id)
            expected.push_back(other.id);
    std::vector<UnitId> stored = unit.children;
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    if (stored != expected)
        return "子单元列表与各单元的父单元不一致";
    for (const EventBinding& binding : unit.bindings) {
        const auto arity = eventArity(unit.kind, binding.event);
        if (!arity)
            return "绑定了事件 " + std::to_string(binding.event) + "，而种类 " +
                   std::string(kindName(unit.kind)) + " 没有这个事件";
        // A handler whose argument count differs from the event's is rejected even when the event
        // exists.
        if (*arity != arityOf(binding.handler))
            return "事件 " + std::to_string(binding.event) + " 的处理程序参数不符";
    }
    return std::nullopt;
}

} // namespace

std::optional<DescriptionError> validate(std::span<const WindowDescription* const> windows) {
    std::set<std::uint32_t> seen;
    for (const WindowDescription* window : windows) {
        // A null entry fails the whole set.
        if (window == nullptr)
            return DescriptionError{"缺少一个窗口描述"};
        if (categoryOf(window->id) != Category::Window)
            return DescriptionError{windowLabel(*window) + "：标识符不属于窗口（0x52）"};
        // insert reports false for a value already present, covering a window repeating any
        // earlier identifier.
        if (!seen.insert(window->id).second)
            return DescriptionError{windowLabel(*window) + "：标识符重复"};
        if (window->units.empty())
            return DescriptionError{windowLabel(*window) + "：没有任何单元"};
        // Units are checked in list order, so the first faulty unit is the one reported.
        for (std::size_t i = 0; i < window->units.size(); ++i) {
            const UnitDescription& unit = window->units[i];
            if (auto fault = checkUnit(*window, i))
                return DescriptionError{unitLabel(*window, unit) + "：" + *fault};
            if (!seen.insert(unit.id).second)
                return DescriptionError{unitLabel(*window, unit) + "：标识符重复"};
        }
    }
    return std::nullopt;
}

std::optional<Registry> Registry::build(std::span<const WindowDescription* const> windows,
                                        DescriptionError* error) {
    if (auto fault = validate(windows)) {
        // The error is written only on failure, and only when somewhere to write it is given.
        if (error != nullptr)
            *error = *fault;
        return std::nullopt;
    }
    Registry registry;
    registry.m_windows.assign(windows.begin(), windows.end());
    // try_emplace keeps the first handler when a unit binds the same event twice.
    for (const WindowDescription* window : windows)
        for (const UnitDescription& unit : window->units)
            for (const EventBinding& binding : unit.bindings)
                registry.m_handlers.try_emplace({window->id, unit.id, binding.event}, binding.handler);
    return registry;
}

const WindowDescription* Registry::find(WindowId window) const {
    // Linear search; nullptr when no kept window has that identifier.
    for (const WindowDescription* description : m_windows)
        if (description->id == window)
            return description;
    return nullptr;
}

const Handler* Registry::handlerFor(WindowId window, UnitId unit, std::int32_t event) const {
    const auto it = m_handlers.find({window, unit, event});
    // nullptr when nothing is bound to that triple.
    return it == m_handlers.end() ? nullptr : &it->second;
}

} // namespace forms
