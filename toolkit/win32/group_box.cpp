/*
 * Creates the system group frame as a BUTTON with BS_GROUPBOX, applies the font and subclasses it.
 * The subclass forwards the commands, colour requests and owner-draw messages that its child
 * controls send it to the top-level window. It fills its own client area for erase and print
 * requests, and everything else goes on to the base handling.
 */
#include "toolkit/win32/group_box.h"

#include "toolkit/win32/alignment.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

GroupBox::GroupBox(Window& window, std::size_t unit) : KindControl(window, unit) {
    const forms::GroupBoxSettings& s = settings();
    // WS_CLIPCHILDREN keeps the frame's painting off the child controls inside it.
    create(L"BUTTON", BS_GROUPBOX | horizontalFlags(s.alignment).button | WS_CLIPCHILDREN, 0, m_text);
    if (m_handle == nullptr)
        return;
    applyFont();
    subclassSystemWindow();
}

HBRUSH GroupBox::colours(HDC dc) {
    const forms::GroupBoxSettings& s = settings();
    return setControlColours(dc, m_window.brushes(), s.text_colour, s.background_colour);
}

void GroupBox::fill(HDC dc) {
    const RECT client = clientRect();
    FillRect(dc, &client, m_window.brushes().background(settings().background_colour));
}

LRESULT GroupBox::handleSystemMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    // The window's answer, such as a colour brush, goes back to the child unchanged.
    case WM_DRAWITEM: return SendMessageW(m_window.handle(), message, wParam, lParam);
    // Returning 1 tells the system the background is already erased.
    case WM_ERASEBKGND: fill(reinterpret_cast<HDC>(wParam)); return 1;
    // After the fill the message still reaches Control's handling, so the frame is printed over
    // the fill in the same DC.
    case WM_PRINTCLIENT: fill(reinterpret_cast<HDC>(wParam)); break;
    default: break;
    }
    return Control::handleSystemMessage(message, wParam, lParam);
}

} // namespace toolkit::win32
