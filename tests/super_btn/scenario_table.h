#pragma once

#include "forms/super_btn_rules.h"

#include <optional>

// What a user does to the start button, one step a word, and what it must come to: the look it ends
// in and what it played and raised, in order ("sound" and "clicked"). The rules test feeds the steps
// to the state machine; the widget tests of both backends perform them with real input on the built
// window. Plain data without Qt, so that the Windows build's in-process checks read the same table.
//
// Steps: in, in2 (the pointer moves to one of two places over the button without, or with, the left
// button held as it happens to be), out (to the window's background), press, release (the left button
// where the pointer is), away (the button loses the focus), space-down, space-up, enter.
namespace scenarios {

struct Outcome {
    forms::SuperBtnState finalState;
    const char* effects;
};

struct Scenario {
    const char* name;
    const char* steps;
    forms::SuperBtnState finalState;
    const char* effects;
    // Enter reaches the window's key rules before the button: the bare machine has no such step.
    bool keysTheWindowTakes = false;
    // Where the Windows build ends otherwise: Windows reports a pointer move of its own when a button
    // lets go of the mouse, which a button under the pointer takes as the pointer's entry.
    std::optional<Outcome> onWindows = std::nullopt;
};

inline constexpr Scenario Table[] = {
    {"hover once", "in", forms::SuperBtnState::Hovered, "sound"},
    {"moving about inside sounds once", "in in2 in in2", forms::SuperBtnState::Hovered, "sound"},
    {"leaving ends the hover", "in out", forms::SuperBtnState::Normal, "sound"},
    {"each entry sounds", "in out in", forms::SuperBtnState::Hovered, "sound sound"},
    {"press shows pressed", "in press", forms::SuperBtnState::Pressed, "sound"},
    {"moving while pressed", "in press in2", forms::SuperBtnState::Pressed, "sound"},
    {"click", "in press release", forms::SuperBtnState::Hovered, "sound sound clicked"},
    {"two clicks", "in press release press release", forms::SuperBtnState::Hovered,
     "sound sound clicked sound clicked"},
    {"dragging off shows normal", "in press out", forms::SuperBtnState::Normal, "sound"},
    {"released outside", "in press out release", forms::SuperBtnState::Normal, "sound"},
    {"dragged off and back", "in press out in", forms::SuperBtnState::Pressed, "sound"},
    {"dragged off and back, released inside", "in press out in release", forms::SuperBtnState::Normal,
     "sound sound clicked", false, Outcome{forms::SuperBtnState::Hovered, "sound sound clicked sound"}},
    {"drag from outside enters", "out press in in2", forms::SuperBtnState::Normal, ""},
    {"drag from outside ends, then a move", "out press in release in2", forms::SuperBtnState::Hovered,
     "sound"},
    {"focus lost ends the hover", "in away", forms::SuperBtnState::Normal, "sound"},
    {"a move after the focus went", "in away in2", forms::SuperBtnState::Hovered, "sound sound"},
    {"focus lost while pressed", "in press away release", forms::SuperBtnState::Normal, "sound"},
    {"space held", "space-down", forms::SuperBtnState::Pressed, ""},
    {"space clicks", "space-down space-up", forms::SuperBtnState::Normal, "sound clicked"},
    {"space while hovered", "in space-down space-up", forms::SuperBtnState::Hovered, "sound sound clicked"},
    {"a press while space holds it", "space-down in press release space-up", forms::SuperBtnState::Hovered,
     "sound sound clicked"},
    {"enter does nothing", "enter", forms::SuperBtnState::Normal, "", true},
    {"enter while hovered", "in enter", forms::SuperBtnState::Hovered, "sound", true},
};

} // namespace scenarios
