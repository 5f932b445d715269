/*
 * Checks, inside the process, what a screen reader gets from the accessibility objects of the
 * start and options windows. Each window is opened with a recorder of clicks, its controls are
 * compared with a table of expected roles and names, its labels, group captions and default
 * actions are tried, and then it is closed. An action done through an object takes effect only
 * once the backend's messages are pumped, so each is followed by a pump before its result is
 * checked. COM is initialized on this thread around both windows.
 */
#include "accessibility.h"

#include "accessible.h"
#include "checks.h"
#include "harness.h"

#include "forms/options_window.h"
#include "forms/start_window.h"

#include <string>
#include <utility>

using harness::Accessible;
using harness::handleOf;
using toolkit::win32::Win32Backend;
using toolkit::win32::Window;

namespace {

// One row of expectations: the control found by its unit name, and the role and name that its
// accessible object must report.
struct Spec {
    const char* unit;
    LONG role;
    const char* name;
};

const Spec StartControls[] = {
    {"透明标签1", ROLE_SYSTEM_STATICTEXT, "直播人气协议"},
    {"超级按钮1", ROLE_SYSTEM_PUSHBUTTON, "启动协议"},
};

const Spec OptionsControls[] = {
    {"选择框6", ROLE_SYSTEM_CHECKBUTTON, "单作品链接"},
    {"单选框4", ROLE_SYSTEM_RADIOBUTTON, "100人"},
    {"单选框3", ROLE_SYSTEM_RADIOBUTTON, "500人"},
    {"单选框2", ROLE_SYSTEM_RADIOBUTTON, "200人"},
    {"单选框1", ROLE_SYSTEM_RADIOBUTTON, "50人"},
    {"编辑框2", ROLE_SYSTEM_TEXT, "单作品链接"},
    {"选择框5", ROLE_SYSTEM_CHECKBUTTON, "+评论"},
    {"选择框4", ROLE_SYSTEM_CHECKBUTTON, "+粉丝"},
    {"选择框3", ROLE_SYSTEM_CHECKBUTTON, "+双击"},
    {"标签5", ROLE_SYSTEM_STATICTEXT, "输入快手ID号码.以下操作为所有作品"},
    {"单选框6", ROLE_SYSTEM_RADIOBUTTON, "2000人"},
    {"单选框5", ROLE_SYSTEM_RADIOBUTTON, "1000人"},
    {"选择框2", ROLE_SYSTEM_CHECKBUTTON, "所有作品"},
    {"选择框1", ROLE_SYSTEM_CHECKBUTTON, "直播人气.挂机人数"},
    {"标签3", ROLE_SYSTEM_STATICTEXT, "快手ID号码"},
    {"编辑框1", ROLE_SYSTEM_TEXT, "快手ID号码"},
    {"按钮2", ROLE_SYSTEM_PUSHBUTTON, "点击登录"},
    {"分组框1", ROLE_SYSTEM_GROUPING, "直播人气.挂机人数"},
    {"分组框2", ROLE_SYSTEM_GROUPING, ""},
    {"分组框3", ROLE_SYSTEM_GROUPING, "所有作品"},
    {"分组框4", ROLE_SYSTEM_GROUPING, ""},
};

// The six radio buttons, in the order that checkedRadios lists them.
const char* const Radios[] = {"单选框1", "单选框2", "单选框3", "单选框4", "单选框5", "单选框6"};

RECT clientOnScreen(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Mapping the two corners of the client rectangle to the screen makes it comparable with
    // GetWindowRect and with accessible locations, which are given in screen coordinates.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// A control's rectangle on the screen, cut to its window's client area, and to its group box's if it
// lies in one.
RECT shownPart(HWND control, Window& window) {
    RECT part{};
    GetWindowRect(control, &part);
    const RECT windowClient = clientOnScreen(window.handle());
    IntersectRect(&part, &part, &windowClient);
    // A control whose parent is not the window itself lies inside another child window, and it is
    // clipped again by that window's client area.
    if (HWND parent = GetParent(control); parent != window.handle()) {
        const RECT groupClient = clientOnScreen(parent);
        IntersectRect(&part, &part, &groupClient);
    }
    return part;
}

bool has(LONG state, LONG bit) {
    // A negative state counts as having no bits set; otherwise the given bit must be set.
    return state >= 0 && (state & bit) != 0;
}

void rolesAndNames(Checks& checks, Window& window, const Spec* begin, const Spec* end) {
    for (const Spec* spec = begin; spec != end; ++spec) {
        const std::string unit = spec->unit;
        const Accessible object(handleOf(window, unit));
        // A control with no object skips its other checks, since the failure is already recorded.
        if (!checks.check(object.valid(), unit + " has an accessible object"))
            continue;
        checks.equal(object.role(), spec->role, unit + " role");
        checks.equal(object.name(), std::string(spec->name), unit + " name");
        const RECT location = object.location();
        const RECT shown = shownPart(handleOf(window, unit), window);
        // The location must equal the control's rectangle clipped as shownPart clips it, not the
        // control's full window rectangle.
        checks.check(EqualRect(&location, &shown) != FALSE, unit + " location is the part its window shows");
    }
}

std::string checkedRadios(Window& window) {
    // Checked names are joined by single spaces in table order; with none checked the result is
    // the empty string.
    std::string names;
    for (const char* name : Radios)
        if (has(Accessible(handleOf(window, name)).state(), STATE_SYSTEM_CHECKED))
            names += std::string(names.empty() ? "" : " ") + name;
    return names;
}

void startWindow(Win32Backend& backend, Checks& checks) {
    checks.begin("start window to a reader");
    harness::Recorder recorder;
    Window* window = harness::open(backend, recorder, forms::StartWindow);
    if (!checks.check(window != nullptr, "built"))
        return;
    rolesAndNames(checks, *window, std::begin(StartControls), std::end(StartControls));
    const Accessible heading(handleOf(*window, "透明标签1"));
    // Wider than the window by design: a reader is told the part that the window shows.
    RECT whole{};
    GetWindowRect(handleOf(*window, "透明标签1"), &whole);
    const RECT client = clientOnScreen(window->handle());
    const RECT location = heading.location();
    // These checks show the clipping on this control: its rectangle overruns the client area on
    // the right, and only that edge of the location is moved in.
    checks.check(whole.right > client.right, "the heading reaches past the window");
    checks.equal(static_cast<int>(location.right), static_cast<int>(client.right),
                 "the heading's location ends at the window's right edge");
    checks.equal(static_cast<int>(location.left), static_cast<int>(whole.left),
                 "the heading's location starts where it does");
    checks.check(has(heading.state(), STATE_SYSTEM_READONLY), "the heading is read-only text");
    checks.check(!has(heading.state(), STATE_SYSTEM_FOCUSABLE), "the heading takes no focus");
    // The ring is decoration: the system answers for it, with nothing to read.
    const Accessible ring(handleOf(*window, "外形框1"));
    checks.equal(ring.role(), ROLE_SYSTEM_CLIENT, "the ring is the system's plain window");
    checks.equal(ring.name(), std::string(), "the ring has no name");

    const Accessible button(handleOf(*window, "超级按钮1"));
    checks.check(has(button.state(), STATE_SYSTEM_FOCUSED) && has(button.state(), STATE_SYSTEM_FOCUSABLE),
                 "the start button has the focus");
    checks.equal(button.defaultAction(), std::string("按下"), "start button default action");
    // doDefaultAction returns at once; the recorder's count for this id stays 0 until
    // harness::pump runs the message loop.
    checks.equal(button.doDefaultAction(), S_OK, "start button default action done");
    checks.equal(recorder.clicks(0x16010024), 0, "the click waits for the message loop");
    harness::pump(backend);
    checks.equal(recorder.clicks(0x16010024), 1, "the default action clicks the start button");
    harness::close(backend, window);
    // The object is kept past the close; its calls must then fail with RPC_E_DISCONNECTED instead
    // of reaching a destroyed window.
    checks.equal(button.nameResult(), RPC_E_DISCONNECTED, "an object kept after its window closed");
}

void editBoxesAndLabels(Checks& checks, Window& window) {
    // Each edit box paired with the control expected to label it; for 编辑框2 that control is a check
    // box, not a static label.
    const struct {
        const char* edit;
        const char* label;
        LONG labelRole;
    } pairs[] = {{"编辑框1", "标签3", ROLE_SYSTEM_STATICTEXT},
                 {"编辑框2", "选择框6", ROLE_SYSTEM_CHECKBUTTON}};
    for (const auto& pair : pairs) {
        const std::string edit = pair.edit;
        const Accessible object(handleOf(window, edit));
        const Accessible label = object.navigate(harness::LabelledBy);
        // Navigation is checked both ways: LabelledBy from the edit box must reach the label, and
        // LabelFor from the label must come back to a text object of the same name.
        checks.check(label.valid() && label.role() == pair.labelRole, edit + " is labelled by " + pair.label);
        checks.equal(label.name(), object.name(), edit + " is named by its label");
        const Accessible back = label.navigate(harness::LabelFor);
        checks.check(back.valid() && back.role() == ROLE_SYSTEM_TEXT && back.name() == object.name(),
                     std::string(pair.label) + " is the label of " + edit);
        // An edit box is only a target of labelling, so LabelFor from it must give nothing.
        checks.check(!object.navigate(harness::LabelFor).valid(), edit + " labels nothing");
        checks.check(has(object.state(), STATE_SYSTEM_FOCUSABLE) &&
                         !has(object.state(), STATE_SYSTEM_READONLY),
                     edit + " takes typing");
    }
    // Text set through the window itself must show up as the accessible value.
    SetWindowTextW(handleOf(window, "编辑框1"), L"12345");
    checks.equal(Accessible(handleOf(window, "编辑框1")).value(), std::string("12345"), "编辑框1 value");
    checks.check(!Accessible(handleOf(window, "按钮2")).navigate(harness::LabelledBy).valid(),
                 "the login button has no label but its text");
}

// A reader names the radio set, and the effects, by the check box over each group.
void groupsAndTheirCaptions(Checks& checks, Window& window) {
    // Only 分组框1 and 分组框3 have check boxes for captions; the table gives 分组框2 and 分组框4 empty names,
    // and they must have no label at all.
    for (const auto& [group, caption] : {std::pair{"分组框1", "选择框1"}, std::pair{"分组框3", "选择框2"}}) {
        const std::string name = group;
        const Accessible object(handleOf(window, group));
        const Accessible label = object.navigate(harness::LabelledBy);
        checks.check(label.valid() && label.role() == ROLE_SYSTEM_CHECKBUTTON,
                     name + " is labelled by the check box " + caption);
        checks.equal(label.name(), object.name(), name + " is named by its caption");
        const Accessible back = label.navigate(harness::LabelFor);
        checks.check(back.valid() && back.role() == ROLE_SYSTEM_GROUPING && back.name() == object.name(),
                     std::string(caption) + " is the label of " + name);
    }
    for (const char* group : {"分组框2", "分组框4"})
        checks.check(!Accessible(handleOf(window, group)).navigate(harness::LabelledBy).valid(),
                     std::string(group) + " has no caption");
}

void radioSetAndCheckBoxes(Win32Backend& backend, Checks& checks, harness::Recorder& recorder,
                           Window& window) {
    const Accessible first(handleOf(window, "单选框1"));
    const Accessible second(handleOf(window, "单选框6"));
    checks.equal(first.defaultAction(), std::string("选中"), "radio button default action");
    // The radio buttons start unchecked; checking 单选框6 after 单选框1 must leave only 单选框6 checked, as
    // in a radio group.
    checks.equal(checkedRadios(window), std::string(), "no radio button checked at opening");
    first.doDefaultAction();
    harness::pump(backend);
    checks.equal(checkedRadios(window), std::string("单选框1"), "the default action checks 单选框1");
    second.doDefaultAction();
    harness::pump(backend);
    checks.equal(checkedRadios(window), std::string("单选框6"), "then 单选框6, and only it");
    // The buttons' own check marks are read too, so that they and the accessible states must
    // agree.
    checks.check(harness::checked(handleOf(window, "单选框6")) &&
                     !harness::checked(handleOf(window, "单选框1")),
                 "the buttons themselves agree");
    // One count under each button's id shows that each default action raised exactly one click.
    checks.equal(recorder.clicks(0x160100b2), 1, "clicked raised for 单选框1");
    checks.equal(recorder.clicks(0x160100a6), 1, "clicked raised for 单选框6");

    const Accessible box(handleOf(window, "选择框2"));
    checks.equal(box.defaultAction(), std::string("选中"), "check box default action, unchecked");
    box.doDefaultAction();
    harness::pump(backend);
    checks.check(has(box.state(), STATE_SYSTEM_CHECKED), "the default action checks 选择框2");
    // The default action's text follows the state: once the box is checked it changes from 选中 to
    // 清除.
    checks.equal(box.defaultAction(), std::string("清除"), "check box default action, checked");
    checks.equal(recorder.clicks(0x16010096), 1, "clicked raised for 选择框2");

    const Accessible label(handleOf(window, "标签3"));
    // An object with no default action must answer DISP_E_MEMBERNOTFOUND when asked to do one.
    checks.equal(label.doDefaultAction(), DISP_E_MEMBERNOTFOUND, "a label has no default action");
    const Accessible third(handleOf(window, "选择框3"));
    checks.equal(third.takeFocus(), S_OK, "a reader moves the focus");
    // takeFocus must move the window's real focus, not just the state the object reports.
    checks.equal(harness::focusedName(window), std::string("选择框3"), "the focus on 选择框3");
    checks.check(has(third.state(), STATE_SYSTEM_FOCUSED), "选择框3 says it has the focus");
    // A control that takes no focus answers S_FALSE, where the check box answered S_OK.
    checks.equal(label.takeFocus(), S_FALSE, "a label takes no focus");
}

void optionsWindow(Win32Backend& backend, Checks& checks) {
    checks.begin("options window to a reader");
    harness::Recorder recorder;
    Window* window = harness::open(backend, recorder, forms::OptionsWindow);
    if (!checks.check(window != nullptr, "built"))
        return;
    rolesAndNames(checks, *window, std::begin(OptionsControls), std::end(OptionsControls));
    editBoxesAndLabels(checks, *window);
    groupsAndTheirCaptions(checks, *window);
    radioSetAndCheckBoxes(backend, checks, recorder, *window);
    harness::close(backend, window);
}

} // namespace

void accessibilityChecks(Win32Backend& backend, Checks& checks) {
    // A reader's side of COM, in this process.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    startWindow(backend, checks);
    optionsWindow(backend, checks);
    // Balances the CoInitializeEx above, after every object from both windows has gone out of
    // scope.
    CoUninitialize();
}
