#pragma once

#include "forms/description.h"
#include "forms/geometry.h"
#include "forms/text.h"

#include <cstddef>
#include <optional>
#include <vector>

// What assistive technology is told about each unit: its kind as a reader names it and the name a
// sighted user would give it. Plain functions of the description, so that every backend speaks the
// same and tests can call them without a display.
namespace forms {

enum class AccessibleRole {
    None, // decoration: nothing a reader stops on
    Window,
    PushButton,
    CheckBox,
    RadioButton,
    EditableText,
    StaticText,
    Heading,
    Grouping,
};

// Static text set in characters at least this high (twice the default GUI font's 12 px) reads as a
// heading rather than as a label.
inline constexpr int HeadingCharacterHeight = 24;

AccessibleRole accessibleRole(const UnitDescription& unit);

// The text without its spaces (ASCII and ideographic), so that " 5 0 人" is read as "50人", fifty
// people, not as five, nought, people. A space between two Latin letters separates words and stays.
GbkText withoutSpaces(const GbkText& text);

// A unit's rectangle in its window's client area: its place in its container plus the containers'.
Rect placeInWindow(const WindowDescription& window, std::size_t unit);

// The control that names `unit`, for a control that takes input but has no text of its own (an edit
// box): the nearest text-bearing control on its left whose vertical extent covers its vertical
// centre, else the nearest one above it that overlaps it horizontally. For a group box without text
// of its own, its caption (captionOf). Nothing for any other unit.
std::optional<std::size_t> labelOf(const WindowDescription& window, std::size_t unit);

// What reads as the caption of a group box: a text-bearing control that is not inside it but lies
// wholly within its rectangle and wholly above every shown control inside it; of several, the one
// nearest its top edge. Nothing for a group box with no shown control inside, or for any other unit.
std::optional<std::size_t> captionOf(const WindowDescription& window, std::size_t groupBox);

// The controls that `label` names, the inverse of labelOf.
std::vector<std::size_t> labelledControls(const WindowDescription& window, std::size_t label);

// The unit's accessible name (GBK): its own text without spaces, or its label's; the window's own
// unit is named by its title as it stands.
GbkText accessibleName(const WindowDescription& window, std::size_t unit);

} // namespace forms
