/*
 * Keeps the installed Navigation in one file-level pointer and forwards the handler calls to it,
 * doing nothing while none is installed.
 */
#include "forms/navigation.h"

namespace forms {

namespace {

Navigation* s_navigation = nullptr;

} // namespace

void installNavigation(Navigation* navigation) {
    // Stores the pointer only, taking no ownership.
    s_navigation = navigation;
}

Navigation* installedNavigation() {
    return s_navigation;
}

bool LoadWindow(const WindowRef& window, const WindowRef* parent, bool fullyModal) {
    // False when none is installed.
    return s_navigation != nullptr && s_navigation->loadWindow(window, parent, fullyModal);
}

void ShowNotice(const WindowRef& owner, const GbkText& title, const GbkText& text) {
    if (s_navigation != nullptr)
        s_navigation->showNotice(owner, title, text);
}

} // namespace forms
