#pragma once

#include "forms/description.h"
#include "forms/font.h"
#include "forms/geometry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// The rules by which a description becomes a live window. They are plain functions of the
// description so that every toolkit backend applies the same ones and tests can call them directly.
namespace forms {

// Controls are created from the last in the list to the first.
std::vector<std::size_t> creationOrder(const WindowDescription& window);

// The controls directly inside `container` (none: the window itself), top of the stack first:
// the lower list index lies on top.
std::vector<std::size_t> stackingOrder(const WindowDescription& window, std::optional<UnitId> container);

// Backgrounds. A control lies on what its container paints (the window's colour or picture; a group
// box's colour, with its frame and caption along its edges) and on its siblings stacked below it. It
// paints its own background only where something other than its own colour could show through it:
// where its colour is not its container's, where the container shows a picture, or where it overlaps
// a sibling below it or the bands a group box draws its frame and caption in. Anywhere else what lies
// under it already is its background, and painting that again costs every paint of the window.
// A group box's frame lies in bands GroupFrameWidth wide along its edges, the top band as high as its
// caption line: `groupLineHeight(i)` gives that height for the group box at list index i.
inline constexpr int GroupFrameWidth = 2;
using GroupLineHeight = std::function<int(std::size_t)>;
bool paintsOwnBackground(const WindowDescription& window, std::size_t unit,
                         const GroupLineHeight& groupLineHeight);

// The monitor a window opens on: the one of the program's active window, else the one under the
// pointer, else the primary one, else the first; nothing on a desktop without monitors.
std::optional<std::size_t> placementMonitor(const Desktop& desktop);

// Where a window of `outer` size goes in `area`: centred with integer division, then moved back inside
// wherever it would stick out; a window larger than the area keeps its top-left corner (and caption)
// in it.
Point centredIn(Size outer, Rect area);

// The free area of the monitor a window opens on; a monitor whose work area is empty gives its whole
// area.
Rect placementArea(const Desktop& desktop);

// Where the outer frame goes: StartPosition::Centred centres it in placementArea(), any other start
// position keeps the stored place.
Point startPosition(const WindowDescription& window, const Desktop& desktop);

// A fixed frame with a caption, for platforms that report no frame of their own.
inline constexpr FrameMargins ClassicFixedFrame{3, 22, 3, 3};

// The window's stored size is its outer size; the client area is what the frame leaves.
Size clientSize(const WindowDescription& window, FrameMargins frame);

// A single-line edit box is at least one line of its font plus the top and bottom edge high.
int editBoxHeight(int storedHeight, int fontLineHeight, int edge);

// The system font for a record: the stored height, width, angles, weight, styles and face, with the
// default character set, default precisions, proof quality and default pitch and family. A missing
// record or one of the wrong length gives nothing, which means the default GUI font.
std::optional<LogFont> systemFont(const FontRecord& record);
namespace font_fields {
inline constexpr std::uint8_t DefaultCharSet = 1;
inline constexpr std::uint8_t DefaultPrecision = 0;
inline constexpr std::uint8_t ProofQuality = 2;
inline constexpr std::uint8_t DefaultPitch = 0;
} // namespace font_fields
std::string faceName(const LogFont& font); // GBK bytes up to the terminating zero

// The program does not declare itself aware of display scaling, so it is laid out for this
// resolution: every place and size of a description is meant at it, and so is every font height.
inline constexpr int LayoutDpi = 96;
// A font height that the system gives at `dpi` (its default GUI font's at the desktop's setting), as
// it is at LayoutDpi, rounded to the nearest pixel as the system rounds. A height at an unknown
// resolution (0 or less) stays as it is.
int heightAtLayoutDpi(int height, int dpi);

// Focus: the candidates are visible, enabled, focusable kinds with a Tab stop, ordered by
// tab_order ascending and, for equal values, by descending list index.
bool isFocusCandidate(const UnitDescription& unit);
std::vector<std::size_t> focusOrder(const WindowDescription& window);
std::optional<std::size_t> initialFocus(const WindowDescription& window);
// The next (or previous) candidate after `current`, wrapping; from a non-candidate, the first (last).
std::optional<std::size_t> nextFocus(const WindowDescription& window, std::optional<std::size_t> current,
                                     bool forward);

// Radio sets: every RadioBox with the same parent, in focus order.
std::vector<std::size_t> radioSet(const WindowDescription& window, std::size_t radio);
std::optional<std::size_t> radioStep(const WindowDescription& window, std::size_t radio, bool forward);

// Keys that the window handles for every control.
enum class Key { Other, Tab, Escape, Enter, Space, Left, Right, Up, Down, Character };

struct KeyPress {
    Key key = Key::Other;
    char character = 0; // for Key::Character: an ASCII letter or digit
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct KeyAction {
    enum class Type {
        PassOn,     // the focused control handles the key itself
        Swallow,    // nothing happens
        Close,      // the window gets a close request
        Focus,      // move the focus to `unit`
        Click,      // click `unit`
        CheckRadio, // focus `unit`, check it, uncheck the rest of its set, raise its clicked event
        Select,     // mnemonic: focus `unit`, clicking it if it is a button kind
    };
    Type type = Type::PassOn;
    std::size_t unit = 0;
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction decideKey(const WindowDescription& window, std::optional<std::size_t> focused, const KeyPress& key);

// Whether a focused unit is a default button that Enter clicks.
bool isDefaultButton(const UnitDescription& unit);

// The text a unit shows, for the kinds that have one.
const GbkText* textOf(const UnitDescription& unit);

} // namespace forms
