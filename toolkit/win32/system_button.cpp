/*
 * Shared behaviour of system BUTTON controls. A BN_CLICKED notification raises clicked, and a
 * click from the key rules sends BM_CLICK so the system button performs its own click. The
 * accessible state bits are taken from BM_GETSTATE.
 */
#include "toolkit/win32/system_button.h"

#include "forms/event.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

void SystemButton::notified(WORD code) {
    if (code == BN_CLICKED)
        m_window.raiseEvent(m_unit, forms::event::Clicked);
}

void SystemButton::click() {
    SendMessageW(m_handle, BM_CLICK, 0, 0);
}

LONG SystemButton::accessibleState() const {
    const LRESULT state = SendMessageW(m_handle, BM_GETSTATE, 0, 0);
    LONG bits = 0;
    if ((state & BST_CHECKED) != 0)
        bits |= STATE_SYSTEM_CHECKED;
    if ((state & BST_PUSHED) != 0)
        bits |= STATE_SYSTEM_PRESSED;
    return bits;
}

void SystemButton::createButton(DWORD style) {
    create(L"BUTTON", style, 0, m_text);
    if (m_handle == nullptr)
        return;
    applyFont();
    subclassSystemWindow();
}

} // namespace toolkit::win32
