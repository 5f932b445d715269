/*
 * Builds forms::WindowDescription values from one-line specs for the Form tests. window() first
 * adds the window's own unit, then one unit per token. Each unit takes its kind from the token's
 * first field, an id from its list index, the default settings of its kind and its tab order, and
 * then each flag is applied through applyFlag. A last pass runs once every unit exists and copies
 * each child's id into its container's children, so an in=N flag may name a later index. The ids
 * follow one fixed scheme, which lets test code such as RecordingSink turn a unit id back into its
 * list index.
 */
#pragma once

#include "forms/description.h"
#include "forms/font.h"
#include "forms/kind.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// Small made-up window descriptions for the rule tests, written as one line per window:
// "Kind:tab_order[:flag...] ..." with one token per control, in list order (list index 1 first).
// Flags: hidden, disabled, notab, default (a default button), multi (multi-line edit box), readonly,
// in=N (the parent is the GroupBox at list index N), at=X,Y,W,H (its place), bg=HEX (its stored
// background colour), text=ASCII (its text), font=bold (a bold 20 px font record). Every control has
// a Tab stop unless notab.
namespace made_up {

inline constexpr forms::WindowId WindowId = 0x52000001;
inline constexpr forms::UnitId OwnUnit = 0x06000001;
// The id of the control at a list index, used both by window() and for in=N parents. List index 3
// gives 0x16000003.
inline constexpr forms::UnitId controlId(std::size_t index) {
    return 0x16000000u + static_cast<forms::UnitId>(index);
}

// Gives the settings alternative that matches the kind, so that the std::get calls in applyFlag
// find the alternative they expect. The throw is reached only for a value outside the listed
// kinds.
inline forms::Settings settingsFor(forms::Kind kind) {
    using forms::Kind;
    switch (kind) {
    case Kind::Window: return forms::WindowSettings{};
    case Kind::EditBox: return forms::EditBoxSettings{};
    case Kind::ShapeBox: return forms::ShapeBoxSettings{};
    case Kind::GroupBox: return forms::GroupBoxSettings{};
    case Kind::Label: return forms::LabelSettings{};
    case Kind::Button: return forms::ButtonSettings{};
    case Kind::CheckBox: return forms::CheckBoxSettings{};
    case Kind::RadioBox: return forms::RadioBoxSettings{};
    case Kind::TransLabel: return forms::TransLabelSettings{};
    case Kind::SuperBtn: return forms::SuperBtnSettings{};
    }
    throw std::invalid_argument("kind");
}

// Window is left out of the search, so a "Window" token throws like any unknown name.
inline forms::Kind kindNamed(const QString& name) {
    using forms::Kind;
    for (Kind kind : {Kind::EditBox, Kind::ShapeBox, Kind::GroupBox, Kind::Label, Kind::Button,
                      Kind::CheckBox, Kind::RadioBox, Kind::TransLabel, Kind::SuperBtn})
        if (name.toStdString() == forms::kindName(kind))
            return kind;
    throw std::invalid_argument("unknown kind in made-up description: " + name.toStdString());
}

// The flags that reach into a particular settings type use std::get, which throws
// std::bad_variant_access on a kind without it, for instance "multi" on a Label. "default" on any
// kind but Button or SuperBtn falls through to the unknown-flag throw.
inline void applyFlag(forms::UnitDescription& unit, const QString& flag) {
    if (flag == "hidden")
        unit.visible = false;
    else if (flag == "disabled")
        unit.disabled = true;
    else if (flag == "notab")
        unit.tab_stop = false;
    else if (flag == "default" && unit.kind == forms::Kind::Button)
        std::get<forms::ButtonSettings>(unit.settings).button_type = forms::ButtonType::Default;
    else if (flag == "default" && unit.kind == forms::Kind::SuperBtn)
        std::get<forms::SuperBtnSettings>(unit.settings).default_button = true;
    else if (flag == "multi")
        std::get<forms::EditBoxSettings>(unit.settings).multi_line = true;
    else if (flag == "readonly")
        std::get<forms::EditBoxSettings>(unit.settings).input_mode = forms::InputMode::ReadOnly;
    else if (flag.startsWith("in="))
        unit.parent = controlId(flag.mid(3).toUInt());
    else if (flag.startsWith("at=") && flag.count(',') == 3) {
        // The branch is taken only with exactly three commas. Anything else, such as "at=1,2",
        // ends at the unknown-flag throw.
        const QStringList place = flag.mid(3).split(',');
        unit.left = place[0].toInt();
        unit.top = place[1].toInt();
        unit.width = place[2].toInt();
        unit.height = place[3].toInt();
    } else if (flag.startsWith("text="))
        std::visit(
            [&](auto& s) {
                // Chosen at compile time for each settings alternative: only those with a text
                // member that takes a GbkText get the ASCII after "text=". The others throw when
                // such a flag is used.
                if constexpr (requires { s.text = forms::GbkText(); })
                    s.text = forms::gbk(flag.mid(5).toStdString());
                else
                    throw std::invalid_argument("no text: " + flag.toStdString());
            },
            unit.settings);
    else if (flag == "font=bold")
        std::visit(
            [&](auto& s) {
                if constexpr (requires { s.font; })
                    s.font = forms::fontRecord({.height = -20, .weight = 700, .char_set = 134});
                else
                    throw std::invalid_argument("no font: " + flag.toStdString());
            },
            unit.settings);
    else if (flag.startsWith("bg="))
        std::visit(
            [&](auto& s) {
                // The value is read as hexadecimal, and text that is not hexadecimal gives 0.
                if constexpr (requires { s.background_colour; })
                    s.background_colour = flag.mid(3).toUInt(nullptr, 16);
                else
                    throw std::invalid_argument("no background colour: " + flag.toStdString());
            },
            unit.settings);
    else
        throw std::invalid_argument("unknown flag: " + flag.toStdString());
}

inline forms::WindowDescription window(const QString& spec) {
    forms::WindowDescription window{.id = WindowId};
    // Esc closing the window comes from this esc_closes setting, which keyDecisionsAreCarriedOut's
    // "Esc closes" row relies on.
    window.units.push_back({.kind = forms::Kind::Window,
                            .id = OwnUnit,
                            .width = 300,
                            .height = 200,
                            .settings = forms::WindowSettings{.esc_closes = true}});
    const QStringList tokens = spec.split(' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        const QStringList parts = token.split(':');
        forms::UnitDescription unit;
        unit.kind = kindNamed(parts.value(0));
        // Taken before the push, so the first token gets controlId(1), which matches the numbers
        // used in in=N.
        unit.id = controlId(window.units.size());
        unit.name = token.toStdString();
        // Set before the flags, so that "notab" can clear it.
        unit.tab_stop = true;
        // A token with no second field gets tab order 0.
        unit.tab_order = parts.value(1, "0").toInt();
        unit.settings = settingsFor(unit.kind);
        for (qsizetype i = 2; i < parts.size(); ++i)
            applyFlag(unit, parts[i]);
        window.units.push_back(std::move(unit));
    }
    // A parent id that names no unit in the window is skipped without error. Children are appended
    // in list order.
    for (forms::UnitDescription& child : window.units)
        if (child.parent)
            if (auto container = window.indexOf(*child.parent))
                window.units[*container].children.push_back(child.id);
    return window;
}

} // namespace made_up
