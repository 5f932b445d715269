#pragma once

#include "forms/ids.h"
#include "forms/text.h"

namespace forms {

// What a window's handlers ask of the program beyond their own window: open another window, or tell
// the user something. The shell provides it and installs itself at start-up; until then, and after,
// handlers ask nobody and nothing happens.
class Navigation {
public:
    virtual bool loadWindow(const WindowRef& window, const WindowRef* parent, bool fullyModal) = 0;
    virtual void showNotice(const WindowRef& owner, const GbkText& title, const GbkText& text) = 0;

protected:
    ~Navigation() = default;
};

// Makes `navigation` the one that handlers reach; nullptr leaves none.
void installNavigation(Navigation* navigation);
Navigation* installedNavigation();

// The operations as handlers call them. LoadWindow is true when the window is open afterwards.
bool LoadWindow(const WindowRef& window, const WindowRef* parent = nullptr, bool fullyModal = false);
void ShowNotice(const WindowRef& owner, const GbkText& title, const GbkText& text);

} // namespace forms
