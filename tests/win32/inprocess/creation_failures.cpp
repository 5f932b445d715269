#include "creation_failures.h"

#include "checks.h"
#include "harness.h"
#include "heap_watch.h"

#include "app/shell.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "forms/windows.h"

#include <memory>
#include <string>
#include <vector>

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

// Error boxes are answered with OK as soon as they are shown; their texts are kept.
std::vector<std::wstring> s_answeredBoxes;

std::wstring textsOf(HWND dialog) {
    std::wstring texts;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM out) -> BOOL {
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            *reinterpret_cast<std::wstring*>(out) += text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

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
    if (code == HCBT_ACTIVATE && harness::className(reinterpret_cast<HWND>(wParam)) == L"#32770") {
        auto* box = reinterpret_cast<HWND>(wParam);
        s_answeredBoxes.push_back(textsOf(box));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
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

// The program's own start, with the start window's frame refused: the fatal path, an error box
// without an owner that says so, then -1.
void startWindowRefused(Checks& checks) {
    checks.begin("start window refused");
    s_failure = {Step::Refused, 1};
    s_answeredBoxes.clear();
    HHOOK hook = SetWindowsHookExW(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
    int code = 0;
    {
        app::Shell shell(std::make_unique<Win32Backend>(), forms::programWindows());
        code = shell.run();
    }
    UnhookWindowsHookEx(hook);
    checks.equal(code, -1, "exit code");
    if (checks.equal(static_cast<int>(s_answeredBoxes.size()), 1, "error boxes"))
        checks.check(s_answeredBoxes.front().find(L"\u65e0\u6cd5\u663e\u793a\u542f\u52a8\u7a97\u53e3") !=
                         std::wstring::npos,
                     "the box says the start window cannot be shown");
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
    startWindowRefused(checks);
}
