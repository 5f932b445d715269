#include "start_button.h"

#include "checks.h"
#include "harness.h"

#include "forms/event.h"
#include "forms/start_window.h"
#include "tests/super_btn/scenario_table.h"
#include "toolkit/sound.h"
#include "toolkit/win32/super_btn.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using toolkit::win32::Win32Backend;
using toolkit::win32::Window;

namespace {

constexpr const char* ButtonName = "超级按钮1";

// "sound" for every sound started and "clicked" for every click of the button, in the order they
// happened.
struct EffectLog {
    std::vector<std::string> effects;
    bool clickSoundOnly = true;

    std::string joined() const {
        std::string out;
        for (const std::string& effect : effects)
            out += (out.empty() ? "" : " ") + effect;
        return out;
    }
};

class RecordingPlayer final : public toolkit::SoundPlayer {
public:
    explicit RecordingPlayer(EffectLog& log) : m_log(log) {}
    void play(const toolkit::Sound& sound) override {
        m_log.effects.push_back("sound");
        m_log.clickSoundOnly =
            m_log.clickSoundOnly && sound.samples.data() == toolkit::clickSound().samples.data();
    }

private:
    EffectLog& m_log;
};

class RecordingSink final : public toolkit::EventSink {
public:
    RecordingSink(EffectLog& log, forms::UnitId button) : m_log(log), m_button(button) {}
    void deliver(forms::WindowId /*window*/, forms::UnitId unit, std::int32_t event,
                 std::span<const std::int32_t> /*args*/) override {
        if (unit == m_button && event == forms::event::Clicked)
            m_log.effects.push_back("clicked");
    }
    void windowDestroyed(forms::WindowId /*window*/) override {}

private:
    EffectLog& m_log;
    forms::UnitId m_button;
};

// Takes the messages as they come until `done` holds, for at most five seconds.
template <class Condition> bool pumpUntil(Win32Backend& backend, Condition done) {
    const DWORD giveUpAt = GetTickCount() + 5000;
    for (;;) {
        harness::pump(backend);
        if (done())
            return true;
        if (static_cast<LONG>(GetTickCount() - giveUpAt) >= 0)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The start window, its button focused and the pointer resting on the window's background, ready to
// perform a scenario's steps as the user would.
class StartWindow {
public:
    StartWindow(Win32Backend& backend, EffectLog& log) : m_backend(backend), m_sink(log, buttonId()) {
        // Off the window that is to come, so that it does not open with the pointer on its button.
        harness::movePointer({1, 1});
        harness::pump(backend);
        m_window = static_cast<Window*>(backend.build(forms::StartWindow, m_sink));
        if (m_window == nullptr)
            return;
        m_window->showAtStartPosition();
        harness::pump(backend);
        m_button = dynamic_cast<toolkit::win32::SuperBtn*>(m_window->control(ButtonName));
        if (m_button != nullptr)
            moveTo(background());
    }
    ~StartWindow() {
        letGo();
        harness::close(m_backend, m_window);
    }
    StartWindow(const StartWindow&) = delete;
    StartWindow& operator=(const StartWindow&) = delete;

    bool ready() const {
        return m_button != nullptr && GetForegroundWindow() == m_window->handle() &&
               GetFocus() == buttonHandle();
    }
    toolkit::win32::SuperBtn& button() const { return *m_button; }
    HWND buttonHandle() const { return harness::handleOf(*m_window, ButtonName); }

    // One step of a scenario as real input; false for a step it does not know.
    bool perform(const std::string& step) {
        if (step == "in")
            moveTo(onButton({44, 16}));
        else if (step == "in2")
            moveTo(onButton({20, 10}));
        else if (step == "out")
            leaveButton();
        else if (step == "press")
            pressLeft(true);
        else if (step == "release")
            pressLeft(false);
        else if (step == "away")
            SetFocus(nullptr);
        else if (step == "space-down")
            harness::keyStroke(VK_SPACE, true);
        else if (step == "space-up")
            harness::keyStroke(VK_SPACE, false);
        else if (step == "enter")
            harness::key(VK_RETURN);
        else
            return false;
        harness::pump(m_backend);
        return true;
    }

private:
    static forms::UnitId buttonId() {
        return forms::StartWindow.units[*forms::StartWindow.indexOf(ButtonName)].id;
    }
    POINT onButton(POINT local) const {
        MapWindowPoints(buttonHandle(), nullptr, &local, 1);
        return local;
    }
    POINT background() const {
        POINT at{20, 150};
        MapWindowPoints(m_window->handle(), nullptr, &at, 1);
        return at;
    }
    void moveTo(POINT screen) {
        harness::movePointer(screen);
        harness::pump(m_backend);
    }
    // Without the mouse captured, the system tells the button that the pointer has left it only at
    // its next look at where the pointer is: that is awaited.
    void leaveButton() {
        moveTo(background());
        if (GetCapture() != buttonHandle())
            pumpUntil(m_backend, [this] { return m_button->state() != forms::SuperBtnState::Hovered; });
    }
    void pressLeft(bool down) {
        m_leftHeld = down;
        harness::leftButton(down);
    }
    // Lets go of the left button and Space if a scenario left them held, so that the next one starts
    // clean.
    void letGo() {
        if (m_leftHeld)
            pressLeft(false);
        if (GetAsyncKeyState(VK_SPACE) < 0)
            harness::keyStroke(VK_SPACE, false);
        harness::pump(m_backend);
    }

    Win32Backend& m_backend;
    RecordingSink m_sink;
    Window* m_window = nullptr;
    toolkit::win32::SuperBtn* m_button = nullptr;
    bool m_leftHeld = false;
};

std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

const char* stateName(forms::SuperBtnState state) {
    switch (state) {
    case forms::SuperBtnState::Normal: return "normal";
    case forms::SuperBtnState::Hovered: return "hovered";
    case forms::SuperBtnState::Pressed: return "pressed";
    }
    return "?";
}

void scenarioRows(Win32Backend& backend, Checks& checks, EffectLog& log) {
    checks.begin("start button scenarios");
    for (const scenarios::Scenario& scenario : scenarios::Table) {
        const std::string name = scenario.name;
        StartWindow start(backend, log);
        if (!checks.check(start.ready(), name + ": shown, active, the button focused"))
            continue;
        log.effects.clear();
        for (const std::string& step : words(scenario.steps))
            checks.check(start.perform(step), name + ": step " + step);
        const scenarios::Outcome expected =
            scenario.onWindows.value_or(scenarios::Outcome{scenario.finalState, scenario.effects});
        checks.equal(std::string(stateName(start.button().state())),
                     std::string(stateName(expected.finalState)), name + ": look");
        checks.equal(log.joined(), std::string(expected.effects), name + ": sounds and clicks");
    }
    checks.check(log.clickSoundOnly, "every sound played is the click");
}

// The pressed look is the hovered one with picture and caption 2 px lower: rows 3 to 29 of the
// pressed button against rows 1 to 27 of the hovered one, inside the highlight's outline.
void pressedLook(Win32Backend& backend, Checks& checks, EffectLog& log) {
    checks.begin("start button pressed look");
    StartWindow start(backend, log);
    if (!checks.check(start.ready(), "shown"))
        return;
    start.perform("in");
    const harness::Painted hovered(start.buttonHandle());
    start.perform("press");
    const harness::Painted pressed(start.buttonHandle());
    checks.equal(std::string(stateName(start.button().state())), std::string("pressed"), "pressed");
    int differing = 0;
    for (int y = 0; y < 27; ++y)
        for (int x = 4; x < 84; ++x)
            differing += pressed.at(x, y + 3) != hovered.at(x, y + 1) ? 1 : 0;
    checks.equal(differing, 0, "pixels of the pressed look that differ from the hovered one 2 px higher");
    start.perform("release");
}

} // namespace

void startButtonChecks(Win32Backend& backend, Checks& checks) {
    EffectLog log;
    backend.setSoundPlayer(std::make_unique<RecordingPlayer>(log));
    scenarioRows(backend, checks, log);
    pressedLook(backend, checks, log);
    backend.setSoundPlayer(nullptr);
}
