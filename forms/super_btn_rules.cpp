/*
 * Rules for an image button: an even brightening of the face for its highlight, a state machine
 * that turns pointer, left-button, focus and Space inputs into a state and a SuperBtnReaction, and
 * the look painted for a state. Each handler reads state() before it changes a field and hands
 * that to changedFrom, so repaint follows any change of the painted state.
 */
#include "forms/super_btn_rules.h"

#include <algorithm>

namespace forms {

namespace {

constexpr int MaxLift = 32;

std::uint8_t lifted(std::uint8_t channel, int lift) {
    // Never wraps, because highlightLift keeps each channel plus the lift at or below 255.
    return static_cast<std::uint8_t>(channel + lift);
}

} // namespace

int highlightLift(Rgb face) {
    // A face of (200, 240, 100) has headroom 55, 15 and 155, so the lift is 15; a white face gets
    // none.
    return std::min({MaxLift, 255 - face.red, 255 - face.green, 255 - face.blue});
}

Rgb highlightColour(Rgb face) {
    const int lift = highlightLift(face);
    return {lifted(face.red, lift), lifted(face.green, lift), lifted(face.blue, lift)};
}

// A mouse press shows pressed only while the pointer is over the button, and Normal, not Hovered,
// while it is away.
SuperBtnState SuperBtnMachine::state() const {
    switch (m_pressedBy) {
    case PressedBy::Space: return SuperBtnState::Pressed;
    case PressedBy::Mouse: return m_pointerInside ? SuperBtnState::Pressed : SuperBtnState::Normal;
    case PressedBy::Nothing: break;
    }
    return m_hovered ? SuperBtnState::Hovered : SuperBtnState::Normal;
}

SuperBtnReaction SuperBtnMachine::changedFrom(SuperBtnState before, SuperBtnReaction reaction) const {
    reaction.repaint = reaction.repaint || state() != before;
    return reaction;
}

bool SuperBtnMachine::hoverBegins() {
    // True only on the change into hovering, so moves inside the button play the sound once.
    if (m_hovered)
        return false;
    m_hovered = true;
    return true;
}

void SuperBtnMachine::hoverEnds() {
    m_hovered = false;
}

// A held press dragged out turns Normal with a repaint; dragged back in it counts as held, so no
// hover or sound begins, yet it repaints as Pressed.
SuperBtnReaction SuperBtnMachine::pointerMoved(bool inside, bool leftButtonHeld) {
    const SuperBtnState before = state();
    m_pointerInside = inside;
    if (!inside) {
        // Only a captured mouse reports moves outside the button: the pointer has left it.
        hoverEnds();
        return changedFrom(before, {});
    }
    SuperBtnReaction reaction;
    // A drag that enters the button does not highlight it; once hovered, holding the button changes nothing.
    const bool held = leftButtonHeld || m_pressedBy == PressedBy::Mouse;
    if (!held)
        reaction.playSound = hoverBegins();
    return changedFrom(before, reaction);
}

SuperBtnReaction SuperBtnMachine::pointerLeft() {
    const SuperBtnState before = state();
    m_pointerInside = false;
    hoverEnds();
    return changedFrom(before, {});
}

SuperBtnReaction SuperBtnMachine::leftPressed() {
    const SuperBtnState before = state();
    // A press while Space holds the button is ignored, and spacePressed likewise ignores Space
    // while the mouse holds it.
    if (m_pressedBy == PressedBy::Nothing) {
        m_pressedBy = PressedBy::Mouse;
        m_pointerInside = true;
    }
    return changedFrom(before, {});
}

SuperBtnReaction SuperBtnMachine::leftReleased(bool inside) {
    // There is nothing to end unless this machine took a mouse press, for example not after
    // focusLost.
    if (m_pressedBy != PressedBy::Mouse)
        return {};
    const SuperBtnState before = state();
    m_pressedBy = PressedBy::Nothing;
    m_pointerInside = inside;
    if (!inside) {
        hoverEnds();
        return changedFrom(before, {});
    }
    return changedFrom(before, {.playSound = true, .clicked = true});
}

SuperBtnReaction SuperBtnMachine::focusLost() {
    const SuperBtnState before = state();
    // A press that loses the focus is abandoned, as the capture goes with it.
    m_pressedBy = PressedBy::Nothing;
    hoverEnds();
    return changedFrom(before, {});
}

SuperBtnReaction SuperBtnMachine::spacePressed() {
    const SuperBtnState before = state();
    if (m_pressedBy == PressedBy::Nothing)
        m_pressedBy = PressedBy::Space;
    return changedFrom(before, {});
}

SuperBtnReaction SuperBtnMachine::spaceReleased() {
    if (m_pressedBy != PressedBy::Space)
        return {};
    const SuperBtnState before = state();
    m_pressedBy = PressedBy::Nothing;
    // The click comes wherever the pointer is.
    return changedFrom(before, {.playSound = true, .clicked = true});
}

Point pressedShift(PressedShift setting) {
    return setting == PressedShift::Down ? Point{0, 2} : Point{1, 1};
}

SuperBtnLook superBtnLook(SuperBtnState state, SuperBtnPictures pictures, PressedShift pressedShiftSetting) {
    const bool lit = state != SuperBtnState::Normal;
    SuperBtnLook look;
    look.fill = lit ? SuperBtnFill::RoundedHighlight : SuperBtnFill::Face;
    const bool wanted = lit ? pictures.hover : pictures.normal;
    const bool other = lit ? pictures.normal : pictures.hover;
    const PictureSlot wantedSlot = lit ? PictureSlot::Hover : PictureSlot::Normal;
    const PictureSlot otherSlot = lit ? PictureSlot::Normal : PictureSlot::Hover;
    // When the wanted picture did not decode the other one shows; with neither the slot is None.
    look.picture = wanted ? wantedSlot : other ? otherSlot : PictureSlot::None;
    if (state == SuperBtnState::Pressed)
        look.shift = pressedShift(pressedShiftSetting);
    return look;
}

} // namespace forms
