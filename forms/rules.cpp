/*
 * Rules that each backend applies alike: the order units are created and stacked, whether a
 * control must paint its own background, where a window starts and how big its client area is,
 * font adjustments, and keyboard handling. Each is a function of the description and of what the
 * caller passes in: a desktop, frame margins, group line heights or a key press. decideKey is the
 * entry for keys; it dispatches to nextFocus, radioStep, mnemonicTarget and decideEnter, which
 * build on focusOrder and stepIn.
 */
#include "forms/rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace forms {

std::vector<std::size_t> creationOrder(const WindowDescription& window) {
    std::vector<std::size_t> order;
    // The test reads i before decrementing it, so the body sees size-1 down to 1; an empty list
    // stops at once without wrapping. Four units give 3, 2, 1.
    for (std::size_t i = window.units.size(); i-- > 1;)
        order.push_back(i);
    return order;
}

std::vector<std::size_t> stackingOrder(const WindowDescription& window, std::optional<UnitId> container) {
    std::vector<std::size_t> order;
    // Ascending index; an empty `container` selects the units placed directly on the window.
    for (std::size_t i = 1; i < window.units.size(); ++i)
        if (window.units[i].parent == container)
            order.push_back(i);
    return order;
}

namespace {

// The colour a unit's background setting gives, for the kinds that have one.
std::optional<Colour> backgroundColour(const UnitDescription& unit) {
    return std::visit(
        [](const auto& s) -> std::optional<Colour> {
            // Decided per settings type at compile time: only types with a background_colour field
            // yield one.
            if constexpr (requires { s.background_colour; })
                return s.background_colour;
            else
                return std::nullopt;
        },
        unit.settings);
}

bool overlaps(const Rect& a, const Rect& b) {
    // Empty rectangles never overlap, and rectangles that only share an edge do not either.
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect placeOf(const UnitDescription& unit, Point offset = {}) {
    // Container-relative, shifted by `offset` when the caller works in another container's
    // coordinates.
    return {offset.x + unit.left, offset.y + unit.top, unit.width, unit.height};
}

// What a container shows where it draws nothing else: a plain colour, or nothing plain (a picture).
std::optional<Colour> plainBackgroundOf(const WindowDescription& window,
                                        std::optional<std::size_t> container) {
    if (container)
        return backgroundColour(window.units[*container]);
    const WindowSettings& s = window.windowSettings();
    // A background picture means no plain colour, so no unit colour can match it.
    if (!s.background_picture.empty())
        return std::nullopt;
    return s.background_colour;
}

// The bands along a group box's edges, in its own coordinates.
std::array<Rect, 4> frameBands(const UnitDescription& group, int lineHeight) {
    const int w = group.width;
    const int h = group.height;
    const int edge = GroupFrameWidth;
    // The top band is at least the caption's line height, since the caption runs along it; the
    // other three are the frame edge.
    return {{{0, 0, w, std::max(lineHeight, edge)},
             {0, 0, edge, h},
             {w - edge, 0, edge, h},
             {0, h - edge, w, edge}}};
}

bool overlapsAny(const Rect& place, const std::array<Rect, 4>& painted, Point offset) {
    return std::any_of(painted.begin(), painted.end(), [&](const Rect& r) {
        // The bands are in the group box's own coordinates; `offset` moves them into the
        // coordinates of `place`.
        return overlaps(place, {offset.x + r.x, offset.y + r.y, r.width, r.height});
    });
}

// Decides whether a unit must paint its own background or can let its container show through,
// recursing into group boxes lower in the list.
class BackgroundRule {
public:
    BackgroundRule(const WindowDescription& window, const GroupLineHeight& lineHeight)
        : m_window(window), m_lineHeight(lineHeight) {}

    // False only when every test passes: the parent is a group box or nothing, the unit's colour
    // equals the container's plain background, it avoids the frame bands, and nothing below it
    // paints where it lies.
    bool paintsOwn(std::size_t unit) const {
        const UnitDescription& u = m_window.units[unit];
        const std::optional<std::size_t> container = m_window.containerOf(unit);
        // Only a group box is known to contain anything; any other parent leaves nothing to rely on.
        if (u.parent && (!container || m_window.units[*container].kind != Kind::GroupBox))
            return true;
        const std::optional<Colour> own = backgroundColour(u);
        // A unit without a colour setting always paints its own.
        if (!own || own != plainBackgroundOf(m_window, container))
            return true;
        // In container coordinates, the same ones frameBands and the siblings use, so no offset is
        // needed.
        const Rect place = placeOf(u);
        if (container &&
            overlapsAny(place, frameBands(m_window.units[*container], m_lineHeight(*container)), {}))
            return true;
        // The siblings below it: the same container's units further down the list (see stackingOrder).
        for (std::size_t below = unit + 1; below < m_window.units.size(); ++below)
            if (m_window.units[below].parent == u.parent && overlapsPainting(place, below))
                return true;
        return false;
    }

private:
    // Whether `place` overlaps anything the sibling `below`, and whatever it contains, paints.
    bool overlapsPainting(const Rect& place, std::size_t below) const {
        const UnitDescription& b = m_window.units[below];
        // A sibling that does not overlap cannot paint under it.
        if (!overlaps(place, placeOf(b)))
            return false;
        // Any overlapping unit other than a group box is taken to paint; so is a group box that
        // paints its own background.
        if (b.kind != Kind::GroupBox || paintsOwn(below))
            return true;
        const Point origin{b.left, b.top};
        // A transparent group box paints only its frame and its children; `origin` moves both into
        // the sibling coordinates of `place`.
        if (overlapsAny(place, frameBands(b, m_lineHeight(below)), origin))
            return true;
        return std::any_of(m_window.units.begin() + 1, m_window.units.end(),
                           [&](const UnitDescription& inside) {
                               // Any child that overlaps counts, whether or not the child itself
                               // would paint.
                               return inside.parent == b.id && overlaps(place, placeOf(inside, origin));
                           });
    }

    const WindowDescription& m_window;
    const GroupLineHeight& m_lineHeight;
};

} // namespace

bool paintsOwnBackground(const WindowDescription& window, std::size_t unit,
                         const GroupLineHeight& groupLineHeight) {
    // A fresh rule per call; it holds only references.
    return BackgroundRule(window, groupLineHeight).paintsOwn(unit);
}

std::optional<std::size_t> placementMonitor(const Desktop& desktop) {
    const auto known = [&](std::optional<std::size_t> index) {
        // An index beyond the monitor list counts as unknown.
        return index && *index < desktop.monitors.size();
    };
    if (known(desktop.active_window_monitor))
        return desktop.active_window_monitor;
    if (known(desktop.pointer_monitor))
        return desktop.pointer_monitor;
    if (desktop.monitors.empty())
        return std::nullopt;
    const auto primary = std::find_if(desktop.monitors.begin(), desktop.monitors.end(),
                                      [](const Monitor& m) { return m.primary; });
    if (primary == desktop.monitors.end())
        return 0;
    return static_cast<std::size_t>(primary - desktop.monitors.begin());
}

namespace {

int centredAlong(int length, int start, int span) {
    // Example: length 406 in a span of 1920 from 0 gives 757. A longer window cannot be centred:
    // length 500 in a span of 400 gives -50, the upper clamp takes -100, and the lower clamp
    // returns the start, 0.
    const int centred = start + (span - length) / 2;
    return std::max(start, std::min(centred, start + span - length));
}

} // namespace

Point centredIn(Size outer, Rect area) {
    return {centredAlong(outer.width, area.x, area.width), centredAlong(outer.height, area.y, area.height)};
}

Rect placementArea(const Desktop& desktop) {
    const auto index = placementMonitor(desktop);
    // No monitor at all yields an empty rectangle at the origin.
    if (!index)
        return {};
    const Monitor& monitor = desktop.monitors[*index];
    if (monitor.work_area.width <= 0 || monitor.work_area.height <= 0)
        return monitor.area;
    return monitor.work_area;
}

Point startPosition(const WindowDescription& window, const Desktop& desktop) {
    const UnitDescription& unit = window.window();
    if (window.windowSettings().start_position != StartPosition::Centred)
        return {unit.left, unit.top};
    return centredIn({unit.width, unit.height}, placementArea(desktop));
}

Size clientSize(const WindowDescription& window, FrameMargins frame) {
    const UnitDescription& unit = window.window();
    // Clamped at 0 when the frame is larger than the window: a width of 406 with 8-pixel side
    // margins gives 390.
    return {std::max(0, unit.width - frame.left - frame.right),
            std::max(0, unit.height - frame.top - frame.bottom)};
}

int editBoxHeight(int storedHeight, int fontLineHeight, int edge) {
    return std::max(storedHeight, fontLineHeight + 2 * edge);
}

std::optional<LogFont> systemFont(const FontRecord& record) {
    // Keeps the size, weight and face but replaces the character set, precisions, quality and
    // pitch with defaults; a record that does not parse gives nothing.
    std::optional<LogFont> font = parseFontRecord(record);
    if (!font)
        return std::nullopt;
    font->char_set = font_fields::DefaultCharSet;
    font->out_precision = font_fields::DefaultPrecision;
    font->clip_precision = font_fields::DefaultPrecision;
    font->quality = font_fields::ProofQuality;
    font->pitch_and_family = font_fields::DefaultPitch;
    return font;
}

std::string faceName(const LogFont& font) {
    // Stops at the first NUL, or takes the whole array when it has none.
    const auto end = std::find(font.face_name.begin(), font.face_name.end(), '\0');
    return std::string(font.face_name.begin(), end);
}

int heightAtLayoutDpi(int height, int dpi) {
    // A dpi of zero or less returns the height unchanged, which also keeps the division below from
    // dividing by zero.
    if (dpi <= 0 || dpi == LayoutDpi)
        return height;
    // Halves away from zero, so that a negative (character) height rounds as its positive twin.
    const long long scaled = static_cast<long long>(height) * LayoutDpi;
    const long long half = dpi / 2;
    // Example: scaled -25 with dpi 10 gives half 5 and (-25 - 5) / 10 = -3, just as 25 gives (25 +
    // 5) / 10 = 3.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / dpi : (scaled - half) / dpi);
}

bool isFocusCandidate(const UnitDescription& unit) {
    // Only the unit's own visible flag is read here.
    return unit.visible && !unit.disabled && unit.tab_stop && canTakeFocus(unit.kind);
}

std::vector<std::size_t> focusOrder(const WindowDescription& window) {
    std::vector<std::size_t> order;
    for (std::size_t i = window.units.size(); i-- > 1;)
        if (isFocusCandidate(window.units[i]))
            order.push_back(i);
    // Descending list index already; a stable sort by tab_order keeps it for equal keys.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Example: indices 1, 2, 3 with tab_order 1, 0, 0 are gathered as 3, 2, 1 and sorted to 3,
        // 2, 1, with 3 before 2 on their tie.
        return window.units[a].tab_order < window.units[b].tab_order;
    });
    return order;
}

std::optional<std::size_t> initialFocus(const WindowDescription& window) {
    const auto order = focusOrder(window);
    // No focus candidate means no initial focus.
    if (order.empty())
        return std::nullopt;
    return order.front();
}

namespace {

std::optional<std::size_t> stepIn(const std::vector<std::size_t>& cycle, std::optional<std::size_t> current,
                                  bool forward) {
    if (cycle.empty())
        return std::nullopt;
    const auto at = current ? std::find(cycle.begin(), cycle.end(), *current) : cycle.end();
    // A current unit that is absent or not in the cycle starts from the front going forward, or
    // from the back going backward.
    if (at == cycle.end())
        return forward ? cycle.front() : cycle.back();
    const auto n = cycle.size();
    const auto pos = static_cast<std::size_t>(at - cycle.begin());
    // Wraps at both ends: in three entries, backward from position 0 gives (0 + 3 - 1) % 3 = 2.
    return cycle[forward ? (pos + 1) % n : (pos + n - 1) % n];
}

bool isButtonKind(Kind kind) {
    // The kinds that a mnemonic selects rather than merely focuses.
    return kind == Kind::Button || kind == Kind::CheckBox || kind == Kind::RadioBox || kind == Kind::SuperBtn;
}

bool isMultiLineEditable(const UnitDescription& unit) {
    const auto* edit = settingsOf<EditBoxSettings>(unit);
    // Such a box keeps Enter for a new line; a read-only one does not.
    return edit != nullptr && edit->multi_line && edit->input_mode != InputMode::ReadOnly;
}

// The first visible, enabled unit whose text holds '&' right before `c` (not "&&", which shows '&').
std::optional<std::size_t> mnemonicTarget(const WindowDescription& window, char c) {
    // Case-insensitive, for ASCII only.
    const auto wanted = std::tolower(static_cast<unsigned char>(c));
    for (std::size_t i = 1; i < window.units.size(); ++i) {
        const UnitDescription& unit = window.units[i];
        const GbkText* text = textOf(unit);
        if (!unit.visible || unit.disabled || text == nullptr)
            continue;
        const std::string& bytes = text->bytes;
        // An '&' in the last byte has nothing after it and never matches.
        for (std::size_t k = 0; k + 1 < bytes.size(); ++k) {
            if (static_cast<unsigned char>(bytes[k]) >= 0x80) {
                ++k; // the second byte of a double-byte character is never an '&'
                continue;
            }
            if (bytes[k] != '&')
                continue;
            // Skips both bytes of "&&": in "&&a&b", searching for 'b', the pair is skipped, 'a' is
            // passed, and the '&' before 'b' matches.
            if (bytes[k + 1] == '&') {
                ++k;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(bytes[k + 1])) == wanted)
                return i;
        }
    }
    return std::nullopt;
}

KeyAction decideEnter(const WindowDescription& window, std::optional<std::size_t> focused) {
    if (focused) {
        const UnitDescription& unit = window.units[*focused];
        // A multi-line editable box keeps Enter even when Enter would otherwise move focus or
        // click.
        if (isMultiLineEditable(unit))
            return {KeyAction::Type::PassOn};
        // A focused default button is clicked before enter_moves_focus is considered.
        if (isDefaultButton(unit))
            return {KeyAction::Type::Click, *focused};
    }
    if (window.windowSettings().enter_moves_focus) {
        if (auto next = nextFocus(window, focused, true))
            return {KeyAction::Type::Focus, *next};
        // No focus candidate to move to: Enter is consumed.
        return {KeyAction::Type::Swallow};
    }
    for (std::size_t i = 1; i < window.units.size(); ++i) {
        const UnitDescription& unit = window.units[i];
        // The first default button in list order that is not disabled.
        if (!unit.disabled && isDefaultButton(unit))
            return {KeyAction::Type::Click, i};
    }
    return {KeyAction::Type::Swallow};
}

} // namespace

std::optional<std::size_t> nextFocus(const WindowDescription& window, std::optional<std::size_t> current,
                                     bool forward) {
    // Rebuilds the focus order on every call, so it follows any change to the description.
    return stepIn(focusOrder(window), current, forward);
}

std::vector<std::size_t> radioSet(const WindowDescription& window, std::size_t radio) {
    std::vector<std::size_t> set;
    // Anything that is not a radio button has an empty set.
    if (radio >= window.units.size() || window.units[radio].kind != Kind::RadioBox)
        return set;
    const auto parent = window.units[radio].parent;
    for (std::size_t i : focusOrder(window))
        if (window.units[i].kind == Kind::RadioBox && window.units[i].parent == parent)
            set.push_back(i);
    // A radio button that is no focus candidate still belongs to its set; it goes last.
    for (std::size_t i = window.units.size(); i-- > 1;)
        if (window.units[i].kind == Kind::RadioBox && window.units[i].parent == parent &&
            std::find(set.begin(), set.end(), i) == set.end())
            set.push_back(i);
    return set;
}

std::optional<std::size_t> radioStep(const WindowDescription& window, std::size_t radio, bool forward) {
    std::vector<std::size_t> set = radioSet(window, radio);
    // Units that cannot take focus are removed, except the current one, so the step still has
    // somewhere to start.
    std::erase_if(set, [&](std::size_t i) { return !isFocusCandidate(window.units[i]) && i != radio; });
    // With fewer than two left there is nowhere to move.
    if (set.size() < 2)
        return std::nullopt;
    return stepIn(set, radio, forward);
}

bool isDefaultButton(const UnitDescription& unit) {
    // Both the kind and the settings type must agree; a Button holding other settings is never
    // default.
    if (const auto* button = settingsOf<ButtonSettings>(unit))
        return unit.kind == Kind::Button && button->button_type == ButtonType::Default;
    if (const auto* super = settingsOf<SuperBtnSettings>(unit))
        return unit.kind == Kind::SuperBtn && super->default_button;
    return false;
}

const GbkText* textOf(const UnitDescription& unit) {
    return std::visit(
        [](const auto& s) -> const GbkText* {
            using S = std::decay_t<decltype(s)>;
            // Window settings expose the title; shape boxes have no text; every other settings
            // type must have a text field, or this does not compile.
            if constexpr (std::is_same_v<S, WindowSettings>)
                return &s.title;
            else if constexpr (std::is_same_v<S, ShapeBoxSettings>)
                return nullptr;
            else
                return &s.text;
        },
        unit.settings);
}

KeyAction decideKey(const WindowDescription& window, std::optional<std::size_t> focused,
                    const KeyPress& key) {
    using Type = KeyAction::Type;
    // Shift does not make a key press non-plain, which lets Shift+Tab step backward.
    const bool plain = !key.ctrl && !key.alt;
    switch (key.key) {
    case Key::Escape:
        // With Ctrl or Alt held, or esc_closes unset, Escape goes on to the unit.
        if (plain && window.windowSettings().esc_closes)
            return {Type::Close};
        return {Type::PassOn};
    case Key::Tab:
        if (!plain)
            return {Type::PassOn};
        // Shift reverses the direction.
        if (auto next = nextFocus(window, focused, !key.shift))
            return {Type::Focus, *next};
        return {Type::Swallow};
    case Key::Enter:
        if (!plain)
            return {Type::PassOn};
        return decideEnter(window, focused);
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        // Arrows move among radio buttons only when one has focus; Right and Down step forward,
        // Left and Up back.
        if (!plain || !focused || window.units[*focused].kind != Kind::RadioBox)
            return {Type::PassOn};
        const bool forward = key.key == Key::Right || key.key == Key::Down;
        if (auto target = radioStep(window, *focused, forward))
            return {Type::CheckRadio, *target};
        return {Type::Swallow};
    }
    case Key::Character:
        // Alt with a letter or digit and no Ctrl; Shift is not checked.
        if (!key.alt || key.ctrl || !std::isalnum(static_cast<unsigned char>(key.character)))
            return {Type::PassOn};
        if (auto target = mnemonicTarget(window, key.character)) {
            // Buttons, check boxes and radio buttons are selected; any other kind found is only
            // focused.
            if (isButtonKind(window.units[*target].kind))
                return {Type::Select, *target};
            return {Type::Focus, *target};
        }
        return {Type::Swallow};
    case Key::Space:
    // Space and other keys fall through and go on to the focused unit.
    case Key::Other: break;
    }
    return {Type::PassOn};
}

} // namespace forms
