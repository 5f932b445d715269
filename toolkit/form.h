#pragma once

#include "forms/description.h"
#include "forms/geometry.h"
#include "forms/rules.h"
#include "toolkit/backend.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit {

// Why a control is given the focus. Backends show some of these differently: an edit box reached
// by a key keeps its caret where it was, and the system shows its keyboard cues from then on.
enum class FocusCause { Opening, Tab, Backtab, Mnemonic };

// The modifier keys held while a mouse button went down.
struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// The native side of one live window: the few things a backend does to its widgets when its Form
// tells it to. A unit is a list index of the window's description; 0 is the window itself.
class NativeWindow {
public:
    // Makes the control of `unit` hidden, at its stored place directly on the window; false if the
    // system refuses it.
    virtual bool makeControl(std::size_t unit) = 0;
    // Moves a made control into a made container, at its stored place there.
    virtual void putInContainer(std::size_t unit, std::size_t container) = 0;
    // Puts a control directly below `above` among its siblings; with none, on top of them all.
    virtual void stackBelow(std::size_t unit, std::optional<std::size_t> above) = 0;
    virtual void showControl(std::size_t unit) = 0;
    virtual void focusControl(std::size_t unit, FocusCause cause) = 0;
    // A click as the user makes it, with everything the control does on one (its sound, say).
    virtual void clickControl(std::size_t unit) = 0;
    virtual void setControlChecked(std::size_t unit, bool checked) = 0;
    // A close request, as from the close box; it may destroy the window at once.
    virtual void closeWindow() = 0;
    // The unit holding the keyboard focus, through any depth of its own children.
    virtual std::optional<std::size_t> focusedUnit() const = 0;

protected:
    ~NativeWindow() = default;
};

// The platform-neutral side of one live window. It decides, through the rules of forms/rules.h,
// and has its NativeWindow carry the decisions out: how the controls are put together, what a key
// does, which radio buttons a check unchecks; and it reports the window's events to the sink.
class Form {
public:
    Form(const forms::WindowDescription& description, EventSink& sink, NativeWindow& native);

    const forms::WindowDescription& description() const { return m_description; }
    EventSink& sink() const { return m_sink; }

    // Makes every control, puts each into its container, stacks the siblings (the lower list index
    // on top) and shows the visible ones. False, with the controls made so far left to the window's
    // destruction, when the system refuses one of them.
    bool build();

    // A key pressed while the window is active; true when the window's rules took it. Carrying the
    // decision out may destroy the window: the caller must not touch it afterwards.
    bool handleKey(const forms::KeyPress& key);
    // The focus goes to the first candidate, as when the window opens.
    void focusFirst();
    void focusNext(bool forward);
    // A radio button was checked: the rest of its set is unchecked, then clicked is raised.
    void radioChecked(std::size_t unit);
    // The left mouse button went down over a unit, `at` in the unit's own coordinates.
    void leftButtonDown(std::size_t unit, forms::Point at, Modifiers held);
    // Raised by the controls; the handler may close this window.
    void raiseEvent(std::size_t unit, std::int32_t event, std::span<const std::int32_t> args = {});

private:
    void apply(const forms::KeyAction& action);
    bool made(std::size_t unit) const { return unit < m_made.size() && m_made[unit]; }
    void putIntoContainers(const std::vector<std::size_t>& order);
    void stackSiblings();

    const forms::WindowDescription& m_description;
    EventSink& m_sink;
    NativeWindow& m_native;
    std::vector<bool> m_made; // by list index
};

// The key state that LeftButtonDown reports: the sum of the modifiers held.
std::int32_t keyState(Modifiers held);

// How a window's background is painted.
enum class BackgroundLayout {
    StretchedPicture, // the picture alone, stretched over the whole client area
    PictureOverColour // the colour, then the picture, if any, at its own size at the top left
};
BackgroundLayout backgroundLayout(const forms::WindowSettings& settings, bool hasPicture);

} // namespace toolkit
