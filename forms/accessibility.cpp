/*
 * Derives what assistive technology is told about each unit of a window description: a role from
 * the unit's kind (and, for static text, its font), and a name from its own text or from a nearby
 * text-bearing control chosen by geometry. placeInWindow turns container-relative places into
 * client-area rectangles by walking parent links through containerOf. labelOf and captionOf both
 * hand a distance lambda to nearestBearingText. labelledControls inverts labelOf by asking it of
 * every unit, and accessibleName prefers the label's text. Texts are compared after withoutSpaces,
 * which steps through GBK two bytes at a time.
 */
#include "forms/accessibility.h"

#include "forms/font.h"
#include "forms/kind.h"
#include "forms/rules.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace forms {

namespace {

// Compared only where a lead byte starts a character, so a byte pair that straddles two characters
// is never taken for it.
constexpr std::string_view IdeographicSpace = "\xa1\xa1";

// A byte in this range starts a two-byte character, so the byte after it is consumed with it
// whatever its value.
bool isGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xfe;
}

bool isLatinLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Uses the magnitude of the height, so a character height of -24 counts like 24; a record that
// does not parse is never large.
bool isSetLarge(const FontRecord& record) {
    const std::optional<LogFont> font = parseFontRecord(record);
    return font && std::abs(font->height) >= HeadingCharacterHeight;
}

// A unit whose settings are not S falls back to static text rather than failing.
template <class S> AccessibleRole textRole(const UnitDescription& unit) {
    const S* s = settingsOf<S>(unit);
    return s != nullptr && isSetLarge(s->font) ? AccessibleRole::Heading : AccessibleRole::StaticText;
}

// The containers that `unit` lies in, innermost first. The walk goes no further than the description
// has units, so a description whose parents form a loop cannot keep it going.
std::vector<std::size_t> containersOf(const WindowDescription& window, std::size_t unit) {
    std::vector<std::size_t> containers;
    // With n units a chain without a loop has fewer than n containers, so stopping at n only ever
    // cuts a cycle short.
    for (auto container = window.containerOf(unit); container && containers.size() < window.units.size();
         container = window.containerOf(*container))
        containers.push_back(*container);
    return containers;
}

// Shown once built: the unit and every container it lies in are visible.
bool isShown(const WindowDescription& window, std::size_t unit) {
    if (!window.units[unit].visible)
        return false;
    // A hidden container hides the unit even when the unit's own flag is set.
    for (std::size_t container : containersOf(window, unit))
        if (!window.units[container].visible)
            return false;
    return true;
}

// An all-space text becomes empty and so counts as no text; a shape box has none at all.
GbkText ownText(const UnitDescription& unit) {
    const GbkText* text = textOf(unit);
    if (text == nullptr || unit.kind == Kind::EditBox) // an edit box's text is what the user typed
        return {};
    return withoutSpaces(*text);
}

bool bearsText(const WindowDescription& window, std::size_t unit) {
    // Index 0 is the window's own unit, whose title never names a control.
    return unit != 0 && isShown(window, unit) && !ownText(window.units[unit]).empty();
}

bool needsLabel(const UnitDescription& unit) {
    // An edit box that takes focus always qualifies, because ownText ignores what it holds.
    return canTakeFocus(unit.kind) && ownText(unit).empty();
}

// The text-bearing control with the smallest distance; `distance` says how far a candidate (its
// place in the window, its list index) lies, or nothing for one in the wrong place. Of equal
// distances the lower list index, on top, wins.
template <class Distance>
std::optional<std::size_t> nearestBearingText(const WindowDescription& window, std::size_t unit,
                                              Distance distance) {
    std::optional<std::size_t> best;
    std::pair<int, int> bestDistance;
    // The loop runs upward and only a strictly smaller distance replaces the best, which is how
    // the lower index keeps a tie.
    for (std::size_t i = 1; i < window.units.size(); ++i) {
        if (i == unit || !bearsText(window, i))
            continue;
        const auto d = distance(placeInWindow(window, i), i);
        // Pairs compare lexicographically: the first key decides, the second only breaks its ties.
        if (d && (!best || *d < bestDistance)) {
            best = i;
            bestDistance = *d;
        }
    }
    return best;
}

bool contains(const Rect& outer, const Rect& inner) {
    // Edges are inclusive, so a rectangle equal to `outer`, or sharing one of its edges, still
    // counts as inside.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool liesIn(const WindowDescription& window, std::size_t unit, std::size_t container) {
    // Indirect containment counts too: a control in a group box nested in `container` lies in it.
    const std::vector<std::size_t> containers = containersOf(window, unit);
    return std::find(containers.begin(), containers.end(), container) != containers.end();
}

// The top edge of the shown controls inside `groupBox`, in the window's client area.
std::optional<int> topOfContents(const WindowDescription& window, std::size_t groupBox) {
    std::optional<int> top;
    // Includes controls of nested group boxes, so their tops bound the caption area as well.
    for (std::size_t i = 1; i < window.units.size(); ++i)
        if (i != groupBox && isShown(window, i) && liesIn(window, i, groupBox)) {
            const int y = placeInWindow(window, i).y;
            top = top ? std::min(*top, y) : y;
        }
    return top;
}

} // namespace

AccessibleRole accessibleRole(const UnitDescription& unit) {
    switch (unit.kind) {
    case Kind::Window: return AccessibleRole::Window;
    case Kind::EditBox: return AccessibleRole::EditableText;
    case Kind::ShapeBox: return AccessibleRole::None;
    case Kind::GroupBox: return AccessibleRole::Grouping;
    case Kind::Label: return textRole<LabelSettings>(unit);
    case Kind::TransLabel: return textRole<TransLabelSettings>(unit);
    case Kind::Button:
    case Kind::SuperBtn: return AccessibleRole::PushButton;
    case Kind::CheckBox: return AccessibleRole::CheckBox;
    case Kind::RadioBox: return AccessibleRole::RadioButton;
    }
    // Reached only for a value outside the enumerators.
    return AccessibleRole::None;
}

// A dropped space does not reset the letter flag, so "a  b" keeps one space: the first space is
// followed by a space and goes, the second is followed by 'b' after 'a' and stays. "5 a" becomes
// "5a", since a digit is not a letter.
GbkText withoutSpaces(const GbkText& text) {
    const std::string& in = text.bytes;
    std::string out;
    bool afterLetter = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A lead byte in the last position has no trail byte; it falls through and is copied as a
        // single byte.
        if (isGbkLeadByte(static_cast<unsigned char>(in[i])) && i + 1 < in.size()) {
            if (in.compare(i, IdeographicSpace.size(), IdeographicSpace) != 0) {
                out.append(in, i, 2);
                afterLetter = false;
            }
            // Skips the trail byte either way, so an ideographic space vanishes whole and a kept
            // character is copied whole.
            ++i;
            continue;
        }
        if (in[i] == ' ') {
            if (afterLetter && i + 1 < in.size() && isLatinLetter(in[i + 1]))
                out += ' ';
            continue;
        }
        out += in[i];
        afterLetter = isLatinLetter(in[i]);
    }
    return GbkText(out);
}

// For example, a check box at (10, 11) in a group box at (22, 83) lands at (32, 94); only left and
// top are added, no frame inset.
Rect placeInWindow(const WindowDescription& window, std::size_t unit) {
    const UnitDescription& u = window.units[unit];
    Rect place{u.left, u.top, u.width, u.height};
    for (std::size_t container : containersOf(window, unit)) {
        place.x += window.units[container].left;
        place.y += window.units[container].top;
    }
    return place;
}

std::optional<std::size_t> captionOf(const WindowDescription& window, std::size_t groupBox) {
    if (groupBox == 0 || groupBox >= window.units.size() || window.units[groupBox].kind != Kind::GroupBox)
        return std::nullopt;
    // A group box with no shown contents has no area above them, hence no caption.
    const std::optional<int> contentsTop = topOfContents(window, groupBox);
    if (!contentsTop)
        return std::nullopt;
    const Rect frame = placeInWindow(window, groupBox);
    const auto overTheContents = [&](const Rect& c, std::size_t i) -> std::optional<std::pair<int, int>> {
        // Worked case: a label at y 25 with height 24 ends at 49, one pixel below contents
        // starting at 48, so it is rejected.
        if (liesIn(window, i, groupBox) || !contains(frame, c) || c.y + c.height > *contentsTop)
            return std::nullopt;
        // Nearest to the frame's top edge first, then to its left edge.
        return std::pair{c.y - frame.y, c.x - frame.x};
    };
    return nearestBearingText(window, groupBox, overTheContents);
}

std::optional<std::size_t> labelOf(const WindowDescription& window, std::size_t unit) {
    if (unit == 0 || unit >= window.units.size())
        return std::nullopt;
    if (window.units[unit].kind == Kind::GroupBox)
        return ownText(window.units[unit]).empty() ? captionOf(window, unit) : std::nullopt;
    if (!needsLabel(window.units[unit]))
        return std::nullopt;
    const Rect target = placeInWindow(window, unit);
    // Doubled, so that the centre of an odd height is exact.
    const int centre2 = 2 * target.y + target.height;
    const auto onTheLeft = [&](const Rect& c, std::size_t) -> std::optional<std::pair<int, int>> {
        // The candidate's right edge must not pass the target's left edge, and the target's centre
        // must fall in the half-open span [top, bottom) of the candidate. Example: an edit box at
        // y 25 with height 20 has centre2 70; a label at y 25 with height 24 covers 50 to 98, and
        // 70 lies in it.
        if (c.x + c.width > target.x || 2 * c.y > centre2 || centre2 >= 2 * (c.y + c.height))
            return std::nullopt;
        // The second key is 0, so equal horizontal gaps go to the lower list index.
        return std::pair{target.x - (c.x + c.width), 0};
    };
    if (const auto label = nearestBearingText(window, unit, onTheLeft))
        return label;
    const auto above = [&](const Rect& c, std::size_t) -> std::optional<std::pair<int, int>> {
        // Bottom edge at or above the target's top, with strictly overlapping horizontal extents.
        if (c.y + c.height > target.y || c.x >= target.x + target.width || c.x + c.width <= target.x)
            return std::nullopt;
        // Smallest vertical gap first; then the candidate whose left edge is closest to the
        // target's.
        return std::pair{target.y - (c.y + c.height), std::abs(c.x - target.x)};
    };
    return nearestBearingText(window, unit, above);
}

// Calls labelOf once for every unit, so its cost grows with the square of the unit count; index 0
// never matches, since labelOf never returns it.
std::vector<std::size_t> labelledControls(const WindowDescription& window, std::size_t label) {
    std::vector<std::size_t> controls;
    for (std::size_t i = 1; i < window.units.size(); ++i)
        if (labelOf(window, i) == label)
            controls.push_back(i);
    return controls;
}

GbkText accessibleName(const WindowDescription& window, std::size_t unit) {
    // An index outside the list has an empty name.
    if (unit >= window.units.size())
        return {};
    if (unit == 0) {
        const GbkText* title = textOf(window.units[0]);
        // The title keeps its spaces, unlike every other name.
        return title != nullptr ? *title : GbkText{};
    }
    if (const auto label = labelOf(window, unit))
        return ownText(window.units[*label]);
    return ownText(window.units[unit]);
}

} // namespace forms
