/*
 * The base machinery for a window's controls. Control makes a child window for one unit of the
 * description, using the unit's list index as its identifier, and can subclass a system class so
 * that WM_GETOBJECT reaches the accessible object first. OwnControl registers each class name once
 * and routes messages to handle(). Both keep the object in GWLP_USERDATA and clear it and m_handle
 * on WM_NCDESTROY.
 */
#include "toolkit/win32/control.h"

#include "forms/rules.h"
#include "toolkit/win32/accessible.h"
#include "toolkit/win32/text.h"
#include "toolkit/win32/window.h"

#include <set>
#include <string>

namespace toolkit::win32 {

namespace {

// Takes the font of any settings type that has a font member, checked at compile time; kinds
// without one share a static default record.
const forms::FontRecord& fontRecordOf(const forms::UnitDescription& unit) {
    static const forms::FontRecord none;
    return std::visit(
        [](const auto& s) -> const forms::FontRecord& {
            if constexpr (requires { s.font; })
                return s.font;
            else
                return none;
        },
        unit.settings);
}

std::wstring decodedTextOf(const forms::UnitDescription& unit) {
    const forms::GbkText* text = forms::textOf(unit);
    return text != nullptr ? decodeGbk(*text) : std::wstring();
}

} // namespace

Control::Control(Window& window, std::size_t unit)
    : m_window(window), m_unit(unit), m_font(fontRecordOf(window.unit(unit))),
      m_text(decodedTextOf(window.unit(unit))) {}

const forms::UnitDescription& Control::description() const {
    return m_window.unit(m_unit);
}

RECT Control::clientRect() const {
    RECT client{};
    GetClientRect(m_handle, &client);
    return client;
}

// Child and clip-siblings are always added, while tab stop and disabled come from the unit.
// Passing this as the creation parameter is what OwnControl::procedure reads back on WM_NCCREATE.
void Control::create(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text,
                     int height) {
    const forms::UnitDescription& u = description();
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (u.tab_stop)
        style |= WS_TABSTOP;
    if (u.disabled)
        style |= WS_DISABLED;
    // The list index is the control's identifier in its notifications.
    m_handle = CreateWindowExW(exStyle, className, text.c_str(), style, u.left, u.top, u.width, height,
                               m_window.handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(m_unit)),
                               GetModuleHandleW(nullptr), this);
}

void Control::applyFont() {
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.handle()), FALSE);
}

// The user data must hold the control before the procedure is swapped, since systemProcedure looks
// it up on every message. The old procedure is kept so that everything else can be forwarded to
// it.
void Control::subclassSystemWindow() {
    if (m_handle == nullptr)
        return;
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_systemProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure)));
}

LRESULT Control::callSystemProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(m_systemProcedure, m_handle, message, wParam, lParam);
}

// A zero answer from the accessible object leaves the message to the class's own procedure.
LRESULT Control::handleSystemMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT)
        if (const LRESULT object = accessibleObject(wParam, lParam))
            return object;
    return callSystemProcedure(message, wParam, lParam);
}

LRESULT CALLBACK Control::systemProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (control == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The original procedure and empty user data are put back before forwarding, so no later
    // message reaches this object.
    if (message == WM_NCDESTROY) {
        const WNDPROC system = control->m_systemProcedure;
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        control->m_handle = nullptr;
        return CallWindowProcW(system, hwnd, message, wParam, lParam);
    }
    return control->handleSystemMessage(message, wParam, lParam);
}

LRESULT Control::accessibleObject(WPARAM flags, LPARAM objectId) const {
    return answerGetObject(m_handle, flags, objectId);
}

const wchar_t* OwnControl::ownClass(const wchar_t* name) {
    // Each name is registered only the first time it is asked for; later calls just return it.
    static std::set<std::wstring> registered;
    if (registered.insert(name).second) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
    return name;
}

void OwnControl::createOwn(const wchar_t* className, DWORD style) {
    create(ownClass(className), style, 0, L"");
}

// Draws into a compatible bitmap of the client area's size and copies it across in one blit, so
// partial drawing never shows. The client rectangle starts at 0,0, so its right and bottom are its
// size.
void OwnControl::paintOffScreen(HDC dc, const std::function<void(HDC, const RECT&)>& draw) const {
    const RECT client = clientRect();
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
    draw(buffer, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    SelectObject(buffer, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(buffer);
}

LRESULT OwnControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // paint() covers every pixel, so erasing first would only make it flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_handle, &ps);
        paint(dc);
        EndPaint(m_handle, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = accessibleObject(wParam, lParam))
            return object;
        break;
    default: break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

LRESULT CALLBACK OwnControl::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the creation parameter. Storing the pointer and handle here lets every
    // later message, WM_CREATE included, reach handle(), while earlier ones go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* control = static_cast<OwnControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        control->m_handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<OwnControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (control == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // The user data is cleared first so nothing after teardown returns to this object. handle()
    // still sees WM_NCDESTROY, and m_handle is nulled only afterwards.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        const LRESULT result = control->handle(message, wParam, lParam);
        control->m_handle = nullptr;
        return result;
    }
    return control->handle(message, wParam, lParam);
}

} // namespace toolkit::win32
