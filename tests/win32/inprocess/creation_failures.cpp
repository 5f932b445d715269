#include "creation_failures.h"

#include "checks.h"
#include "harness.h"
#include "heap_watch.h"

#include "forms/options_window.h"
#include "forms/start_window.h"

#include <string>

using toolkit::win32::Win32Backend;

namespace {

// Where the system gives up on one window: its creation refused outright (before WM_NCCREATE), or
// its window procedure answering WM_NCCREATE or WM_CREATE with failure, after the procedure has
// taken the window over.
enum class Step { Refused, NcCreate, Create };

const char* stepName(Step step) {
    switch (step) {
    case Step::Refused: return "refused";
    case Step::NcCreate: return "WM_NCCREATE fails";
    case Step::Create: return "WM_CREATE fails";
    }
    return "?";
}

// One failure at a time, made by a CBT hook on this thread. Only the program's windows count: the
// top-level windows of its own class and the controls made on them.
struct Failure {
    Step step = Step::Refused;
    int at = 0; // which of the program's windows fails, 1 for the frame
    int made = 0;
    WNDPROC procedure = nullptr;
};

Failure s_failure;

bool isProgramWindow(HWND hwnd, HWND parent) {
    return harness::className(hwnd) == L"QuorvaneWindow" ||
           (parent != nullptr && harness::className(parent) == L"QuorvaneWindow");
}

LRESULT CALLBACK failingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(s_failure.procedure, hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE && s_failure.step == Step::NcCreate)
        return FALSE;
    if (message == WM_CREATE && s_failure.step == Step::Create)
        return -1;
    return result;
}

LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* hwnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (isProgramWindow(hwnd, create->hwndParent) && ++s_failure.made == s_failure.at) {
            if (s_failure.step == Step::Refused)
                return 1;
            s_failure.procedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(failingProcedure)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int countProgramWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM counter) -> BOOL {
            if (harness::className(hwnd) == L"QuorvaneWindow")
                ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

void failOnce(Win32Backend& backend, Checks& checks, const forms::WindowDescription& description, Step step,
              int at) {
    const std::string what = std::string(stepName(step)) + " at window " + std::to_string(at);
    harness::Recorder recorder;
    const int before = countProgramWindows();
    s_failure = {step, at};
    HHOOK hook = SetWindowsHookExW(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
    heap_watch::start();
    toolkit::LiveWindow* built = backend.build(description, recorder);
    harness::pump(backend);
    const int doubleDeletes = heap_watch::stop();
    UnhookWindowsHookEx(hook);
    checks.check(built == nullptr, what + ": not built");
    checks.equal(doubleDeletes, 0, what + ": deletes of a deleted object");
    checks.equal(countProgramWindows(), before, what + ": windows of the program");
    checks.check(backend.window(description.id) == nullptr, what + ": not among the live windows");
    checks.check(recorder.destroyed.empty(), what + ": no destruction reported for a window never built");
}

int programWindowsIn(const forms::WindowDescription& description) {
    return static_cast<int>(description.units.size()); // the frame and one system window a control
}

} // namespace

void creationFailureChecks(Win32Backend& backend, Checks& checks) {
    checks.begin("creation failures");
    for (const forms::WindowDescription* description : {&forms::StartWindow, &forms::OptionsWindow}) {
        const int last = programWindowsIn(*description);
        for (Step step : {Step::Refused, Step::NcCreate, Step::Create})
            for (int at : {1, 2, last})
                failOnce(backend, checks, *description, step, at);
        // Nothing of the failed attempts stays behind: the window opens and closes as usual.
        harness::Recorder recorder;
        toolkit::win32::Window* window = harness::open(backend, recorder, *description);
        if (!checks.check(window != nullptr, "built after the failures"))
            continue;
        harness::close(backend, window);
        checks.equal(static_cast<int>(recorder.destroyed.size()), 1, "destroyed once after the failures");
    }
}
