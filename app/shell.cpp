/*
 * Runs the program from start to end. run calls startUp, which checks the backend, builds the
 * window registry, registers the end routine, loads the start window and runs the backend's
 * message loop; endProcessing then calls the end routines and releases the backend. m_state moves
 * from Starting through Running to Ending and Ended: from Ending on, deliver drops events and
 * windowDestroyed stops asking for a quit. m_live maps window ids to the backend's live windows;
 * loadWindow adds to it and windowDestroyed removes from it. When start-up fails, fail shows the
 * message, releases the backend and returns -1, and no end routine runs.
 */
#include "app/shell.h"

#include "forms/start_window.h"

#include <algorithm>

namespace app {

namespace {

// The program keeps no global state and has nothing to tidy at the end.
void initialiseGlobalState() {}
void endRoutine() {}

} // namespace

// Handlers reach loadWindow and showNotice through the navigation installed here.
Shell::Shell(std::unique_ptr<toolkit::Backend> backend, std::vector<const forms::WindowDescription*> windows)
    : m_backend(std::move(backend)), m_windows(std::move(windows)) {
    forms::installNavigation(this);
}

Shell::~Shell() {
    // Live windows report their destruction to the shell, so they must go while it is still whole.
    m_state = State::Ending;
    if (m_backend)
        m_backend->release();
    // The navigation is cleared only when it is still this shell, so a shell never removes another
    // shell's installation.
    if (forms::installedNavigation() == this)
        forms::installNavigation(nullptr);
}

int Shell::run() {
    // A non-zero code comes only from fail, which has already released the backend, so end
    // processing is skipped.
    if (const int code = startUp(); code != 0)
        return code;
    return endProcessing();
}

int Shell::startUp() {
    if (!initToolkit())
        return fail(m_fatal);
    initialiseGlobalState();
    registerEndRoutine(endRoutine);
    if (!loadStartWindow(forms::StartWindowRef.window))
        return fail("无法显示启动窗口。");
    // When no window is live, for example because the Created handler closed the start window, the
    // loop does not run and the exit code stays 0.
    runMessageLoop();
    return 0;
}

int Shell::fail(const std::string& message) {
    m_endRoutines.clear();
    m_backend->showFatalError(message);
    m_backend->release();
    m_state = State::Ended;
    return -1;
}

int Shell::endProcessing() {
    m_state = State::Ending;
    // The list is moved out first, so a routine that registers another routine while the list runs
    // adds it to the emptied member, and that routine does not run. The clear below leaves the
    // moved-from vector empty.
    const std::vector<EndRoutine> routines = std::move(m_endRoutines);
    m_endRoutines.clear();
    for (EndRoutine routine : routines)
        routine();
    m_backend->release();
    m_state = State::Ended;
    return m_quitCode;
}

bool Shell::initToolkit() {
    if (const std::string_view problem = m_backend->unusableBecause(); !problem.empty()) {
        m_fatal = problem;
        return false;
    }
    forms::DescriptionError error;
    m_registry = forms::Registry::build(m_windows, &error);
    // With no registry, the later loadWindow and deliver calls do nothing.
    if (!m_registry)
        m_fatal = "无法读取窗口描述：\n" + error.message;
    return m_registry.has_value();
}

void Shell::registerEndRoutine(EndRoutine routine) {
    // Registering the same function twice keeps one entry, in the place where it was first
    // registered.
    if (std::find(m_endRoutines.begin(), m_endRoutines.end(), routine) == m_endRoutines.end())
        m_endRoutines.push_back(routine);
}

bool Shell::loadStartWindow(forms::WindowId window) {
    const forms::WindowDescription* description = m_registry ? m_registry->find(window) : nullptr;
    return description != nullptr && loadWindow(description->ref(), nullptr, false);
}

bool Shell::loadWindow(const forms::WindowRef& ref, const forms::WindowRef* /*parent*/, bool /*fullyModal*/) {
    // This program always loads modeless windows without a parent: each is a top-level window of its own.
    const forms::WindowDescription* description = m_registry ? m_registry->find(ref.window) : nullptr;
    if (description == nullptr)
        return false;
    // An open window is brought forward rather than built a second time, and the call still
    // reports success.
    if (toolkit::LiveWindow* open = liveWindow(ref.window)) {
        if (open->isMinimized())
            open->restore();
        else
            open->activate();
        return true;
    }
    toolkit::LiveWindow* built = m_backend->build(*description, *this);
    if (built == nullptr)
        return false;
    // The window is recorded before Created is delivered, so handlers see it as open and
    // windowDestroyed can remove it during the handler.
    m_live[description->id] = built;
    deliver(description->id, description->window().id, forms::event::Created, {});
    // The created handler may have closed the window again.
    if (toolkit::LiveWindow* window = liveWindow(description->id); window && description->window().visible)
        window->showAtStartPosition();
    return true;
}

void Shell::runMessageLoop() {
    if (m_live.empty())
        return;
    m_state = State::Running;
    // The backend's loop returns the code given to postQuit, which windowDestroyed sends as 0 once
    // the last window is gone.
    m_quitCode = m_backend->runMessageLoop();
}

void Shell::showNotice(const forms::WindowRef& owner, const forms::GbkText& title,
                       const forms::GbkText& text) {
    // A notice for an owner that is not open is dropped without a message.
    if (isOpen(owner.window))
        m_backend->showNotice(owner.window, title, text);
}

toolkit::LiveWindow* Shell::liveWindow(forms::WindowId window) const {
    const auto it = m_live.find(window);
    return it == m_live.end() ? nullptr : it->second;
}

void Shell::deliver(forms::WindowId window, forms::UnitId unit, std::int32_t event,
                    std::span<const std::int32_t> args) {
    // No handler runs while windows are being torn down or when no registry was built.
    if (m_state == State::Ending || m_state == State::Ended || !m_registry)
        return;
    if (const forms::Handler* handler = m_registry->handlerFor(window, unit, event))
        forms::invoke(*handler, args);
}

void Shell::windowDestroyed(forms::WindowId window) {
    // An id that is unknown or already removed is ignored, so a second destruction report cannot
    // post a quit.
    if (m_live.erase(window) == 0)
        return;
    // Windows that the end processing releases ask for no second quit.
    if (m_live.empty() && m_state != State::Ending && m_state != State::Ended)
        m_backend->postQuit(0);
}

} // namespace app
