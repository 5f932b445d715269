/*
 * Builds one live window's controls through its NativeWindow and turns keys, radio checks and
 * mouse presses into native actions and sink events. build() goes in steps: make every control,
 * move each into its container, stack siblings, then show. m_made records which controls exist, so
 * later calls only touch controls that were made. Key handling asks forms::decideKey for an
 * action, and apply() carries it out. Event raising goes through raiseEvent to the EventSink,
 * whose handler may destroy the window.
 */
#include "toolkit/form.h"

#include "forms/event.h"

namespace toolkit {

Form::Form(const forms::WindowDescription& description, EventSink& sink, NativeWindow& native)
    : m_description(description), m_sink(sink), m_native(native) {}

bool Form::build() {
    // Every unit starts unmade, so made() is false for any unit the creation order skips or a
    // failed build never reached.
    m_made.assign(m_description.units.size(), false);
    const std::vector<std::size_t> order = forms::creationOrder(m_description);
    for (std::size_t unit : order) {
        if (!m_native.makeControl(unit))
            return false;
        m_made[unit] = true;
    }
    // Reparenting waits until every control exists. made() skips a container that creationOrder
    // left out.
    putIntoContainers(order);
    // Stacking comes after reparenting, so each control is ordered among the siblings it ends up
    // with.
    stackSiblings();
    for (std::size_t unit : order)
        if (m_description.units[unit].visible)
            m_native.showControl(unit);
    return true;
}

void Form::putIntoContainers(const std::vector<std::size_t>& order) {
    for (std::size_t unit : order)
        if (const auto container = m_description.containerOf(unit); container && made(*container))
            m_native.putInContainer(unit, *container);
}

void Form::stackSiblings() {
    // The leading nullopt stands for the window itself as a container. Index 0, the window, is
    // skipped in the scan for group boxes.
    std::vector<std::optional<forms::UnitId>> containers{std::nullopt};
    for (std::size_t i = 1; i < m_description.units.size(); ++i)
        if (m_description.units[i].kind == forms::Kind::GroupBox)
            containers.push_back(m_description.units[i].id);
    for (const auto& container : containers) {
        std::optional<std::size_t> above;
        for (std::size_t unit : forms::stackingOrder(m_description, container)) {
            // The first unit gets no `above` and goes on top. Each later one goes just below the
            // one before it.
            m_native.stackBelow(unit, above);
            above = unit;
        }
    }
}

bool Form::handleKey(const forms::KeyPress& key) {
    const forms::KeyAction action = forms::decideKey(m_description, m_native.focusedUnit(), key);
    // PassOn returns false so the backend's own handling of the key goes on.
    if (action.type == forms::KeyAction::Type::PassOn)
        return false;
    apply(action);
    return true;
}

// Closing, clicking and raising events may destroy the window, and this Form with it: each case
// ends with the step that may do so.
void Form::apply(const forms::KeyAction& action) {
    using Type = forms::KeyAction::Type;
    switch (action.type) {
    case Type::PassOn:
    case Type::Swallow: break;
    case Type::Close: m_native.closeWindow(); break;
    case Type::Focus: m_native.focusControl(action.unit, FocusCause::Tab); break;
    case Type::Click: m_native.clickControl(action.unit); break;
    case Type::Select:
        // A mnemonic both focuses and clicks, with the Mnemonic cause.
        m_native.focusControl(action.unit, FocusCause::Mnemonic);
        m_native.clickControl(action.unit);
        break;
    case Type::CheckRadio:
        // Checked before it takes the focus: a radio button repaints itself when checked, which on
        // some systems wipes out the focus rectangle drawn a moment before.
        m_native.setControlChecked(action.unit, true);
        m_native.focusControl(action.unit, FocusCause::Tab);
        // radioChecked is last because the Clicked event it raises may close the window.
        radioChecked(action.unit);
        break;
    }
}

void Form::focusFirst() {
    if (const auto first = forms::initialFocus(m_description))
        m_native.focusControl(*first, FocusCause::Opening);
}

void Form::focusNext(bool forward) {
    if (const auto target = forms::nextFocus(m_description, m_native.focusedUnit(), forward))
        m_native.focusControl(*target, forward ? FocusCause::Tab : FocusCause::Backtab);
}

void Form::radioChecked(std::size_t unit) {
    for (std::size_t other : forms::radioSet(m_description, unit))
        if (other != unit && made(other))
            m_native.setControlChecked(other, false);
    // Clicked is raised only after the other radio buttons are unchecked, so the handler sees the
    // new state.
    raiseEvent(unit, forms::event::Clicked);
}

void Form::leftButtonDown(std::size_t unit, forms::Point at, Modifiers held) {
    // LeftButtonDown carries three arguments in this order: x, y, key state.
    const std::int32_t args[] = {at.x, at.y, keyState(held)};
    raiseEvent(unit, forms::event::LeftButtonDown, args);
}

void Form::raiseEvent(std::size_t unit, std::int32_t event, std::span<const std::int32_t> args) {
    // An index outside the description is ignored rather than delivered.
    if (unit < m_description.units.size())
        m_sink.deliver(m_description.id, m_description.units[unit].id, event, args);
}

std::int32_t keyState(Modifiers held) {
    std::int32_t state = 0;
    // Ctrl with Shift held gives key_state::Ctrl + key_state::Shift.
    if (held.ctrl)
        state += forms::key_state::Ctrl;
    if (held.shift)
        state += forms::key_state::Shift;
    if (held.alt)
        state += forms::key_state::Alt;
    return state;
}

BackgroundLayout backgroundLayout(const forms::WindowSettings& settings, bool hasPicture) {
    // Without a picture only the colour is painted, so the stretched layout never applies.
    if (!hasPicture)
        return BackgroundLayout::PictureOverColour;
    switch (settings.picture_mode) {
    case forms::PictureMode::TopLeft: return BackgroundLayout::PictureOverColour;
    case forms::PictureMode::Stretched: return BackgroundLayout::StretchedPicture;
    }
    // Reached only for a picture_mode value the switch does not list.
    return BackgroundLayout::PictureOverColour;
}

} // namespace toolkit
