#include "toolkit/win32/system_button.h"

#include "forms/event.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

SystemButton::SystemButton(Window& window, std::size_t unit, const forms::FontRecord& font)
    : Control(window, unit), m_font(font) {}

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

void SystemButton::createButton(DWORD style, const std::wstring& text) {
    create(L"BUTTON", style, 0, text);
    if (m_handle == nullptr)
        return;
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.handle()), FALSE);
    subclassSystemWindow();
}

} // namespace toolkit::win32
