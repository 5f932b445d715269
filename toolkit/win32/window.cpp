/*
 * Builds a top-level window from its description and runs its window procedure. build() registers
 * the window class once, creates a hidden frame, sets its icon and has the Form build the
 * controls. The private overrides carry out on system windows what the Form decides: making,
 * parenting, stacking, showing, focusing, clicking and checking controls. The procedure finds the
 * object through the pointer stored at WM_NCCREATE and passes messages to handle(). handle()
 * paints the background, forwards notifications and colour requests to controls, keeps the focus
 * on a control and, on WM_NCDESTROY, unregisters and deletes a complete window.
 */
#include "toolkit/win32/window.h"

#include "toolkit/picture.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/text.h"

#include <windowsx.h>

namespace toolkit::win32 {

namespace {

// The executable's own icon, for a window whose description brings none.
constexpr int ApplicationIconId = 1;

// WS_CLIPCHILDREN keeps background painting off the controls. For example, a Fixed border with
// control and minimize buttons gives WS_OVERLAPPED|WS_CAPTION|WS_SYSMENU|WS_MINIMIZEBOX: it has a
// caption but no sizing frame.
DWORD styleFor(const forms::WindowSettings& s) {
    DWORD style = WS_CLIPCHILDREN;
    switch (s.border_style) {
    case forms::BorderStyle::None: style |= WS_POPUP; break;
    case forms::BorderStyle::Resizable: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case forms::BorderStyle::Fixed: style |= WS_OVERLAPPED | WS_CAPTION; break;
    }
    if (s.control_button)
        style |= WS_SYSMENU;
    if (s.minimize_button)
        style |= WS_MINIMIZEBOX;
    if (s.maximize_button)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD exStyleFor(const forms::WindowSettings& s) {
    DWORD style = 0;
    if (s.show_in_taskbar)
        style |= WS_EX_APPWINDOW;
    if (s.always_on_top)
        style |= WS_EX_TOPMOST;
    return style;
}

// Icons take straight (not premultiplied) alpha; the mask is unused beside a 32-bit colour image.
HICON makeIcon(const forms::Picture& picture) {
    // An empty or undecodable picture yields nullptr, and the class icon stays in use.
    if (picture.empty())
        return nullptr;
    const std::optional<Image> decoded = decodePicture(picture.bytes);
    if (!decoded || decoded->empty())
        return nullptr;
    const Image bgra = toBgra32(*decoded);
    HBITMAP colour = makeDibSection(bgra);
    if (colour == nullptr)
        return nullptr;
    HBITMAP mask = CreateBitmap(bgra.width, bgra.height, 1, 1, nullptr);
    ICONINFO iconInfo{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&iconInfo);
    // CreateIconIndirect copies both bitmaps into the icon, so they are freed at once.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

} // namespace

// Used both to register the class and to create each frame, so the two must agree.
const wchar_t* Window::className() {
    return L"QuorvaneWindow";
}

// One control slot per unit, so a unit's list index is also its slot index.
Window::Window(const forms::WindowDescription& description, Services& services)
    : m_description(description), m_services(services), m_form(description, *services.sink, *this),
      m_controls(description.units.size()) {}

Window::~Window() {
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

// The description's unit 0 must hold WindowSettings and a sink must exist. The unique_ptr deletes
// the object on any failure. m_complete stays false until the end, so a WM_NCDESTROY caused by a
// failed step leaves the deletion to this function.
Window* Window::build(const forms::WindowDescription& description, Services& services) {
    if (description.units.empty() || services.sink == nullptr ||
        !std::holds_alternative<forms::WindowSettings>(description.window().settings))
        return nullptr;
    std::unique_ptr<Window> window(new Window(description, services));
    if (!window->createFrame())
        return nullptr;
    window->applyIcon();
    if (!window->m_form.build()) {
        DestroyWindow(window->m_handle);
        return nullptr;
    }
    window->m_complete = true;
    return window.release();
}

bool Window::createFrame() {
    // A function-local static registers the class once per process. A failed registration is
    // remembered as 0, so every later build fails too.
    static const ATOM registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(ApplicationIconId));
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = className();
        return RegisterClassExW(&wc);
    }();
    if (registered == 0)
        return false;
    const forms::UnitDescription& u = m_description.window();
    const forms::WindowSettings& s = m_description.windowSettings();
    m_background = Bitmap(s.background_picture);
    // Titles are stored as GBK and converted to UTF-16 for the wide API.
    const std::wstring title = decodeGbk(s.title);
    // The stored size is the outer size, frame and caption included, which is what the system takes.
    const HWND frame = CreateWindowExW(exStyleFor(s), className(), title.c_str(), styleFor(s), u.left, u.top,
                                       u.width, u.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // A frame refused after WM_NCCREATE may be gone without a WM_NCDESTROY.
    if (frame == nullptr)
        m_handle = nullptr;
    return frame != nullptr;
}

void Window::applyIcon() {
    // The same image serves as both big and small icon. m_icon is kept and destroyed by the
    // destructor, since WM_SETICON does not hand the icon over.
    m_icon = makeIcon(m_description.windowSettings().icon);
    if (m_icon == nullptr)
        return;
    SendMessageW(m_handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessageW(m_handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
}

// Success needs both a Control object and its system window; a failed object still stays in its
// slot.
bool Window::makeControl(std::size_t unit) {
    m_controls[unit] = win32::makeControl(*this, unit);
    return m_controls[unit] != nullptr && m_controls[unit]->handle() != nullptr;
}

void Window::putInContainer(std::size_t unit, std::size_t container) {
    const forms::UnitDescription& u = this->unit(unit);
    HWND handle = m_controls[unit]->handle();
    // After reparenting, the unit's left/top are taken relative to the container's client area;
    // the size is kept.
    SetParent(handle, m_controls[container]->handle());
    SetWindowPos(handle, nullptr, u.left, u.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::stackBelow(std::size_t unit, std::optional<std::size_t> above) {
    // With no unit above, the control goes to the top of its siblings' z-order.
    HWND after = above ? m_controls[*above]->handle() : HWND_TOP;
    SetWindowPos(m_controls[unit]->handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Window::showControl(std::size_t unit) {
    // SW_SHOWNA shows the control without activating anything while the window is still hidden.
    ShowWindow(m_controls[unit]->handle(), SW_SHOWNA);
}

// Moving about with the keyboard shows where the focus is, as it does in the system's dialogs.
void Window::focusControl(std::size_t unit, FocusCause cause) {
    // When the window is opening, the cues stay as the system left them.
    if (cause != FocusCause::Opening)
        showKeyboardCues();
    focusUnit(unit);
}

void Window::clickControl(std::size_t unit) {
    if (Control* c = control(unit))
        c->click();
}

void Window::setControlChecked(std::size_t unit, bool checked) {
    if (Control* c = control(unit))
        SendMessageW(c->handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

Control* Window::control(std::size_t unit) const {
    // Out-of-range indices give nullptr instead of failing.
    return unit < m_controls.size() ? m_controls[unit].get() : nullptr;
}

Control* Window::control(std::string_view name) const {
    const auto index = m_description.indexOf(name);
    return index ? control(*index) : nullptr;
}

Control* Window::controlOf(HWND hwnd) const {
    if (hwnd == nullptr)
        return nullptr;
    // Linear search; empty slots are skipped.
    for (const auto& c : m_controls)
        if (c && c->handle() == hwnd)
            return c.get();
    return nullptr;
}

std::optional<std::size_t> Window::focusedUnit() const {
    // Walks up from the focused system window, so a focused child inside a control still maps to
    // that control. It gives nullopt when the focus is on the window itself or outside it.
    for (HWND h = GetFocus(); h != nullptr && h != m_handle; h = GetParent(h))
        if (const Control* c = controlOf(h))
            return c->unit();
    return std::nullopt;
}

bool Window::isMinimized() const {
    return IsIconic(m_handle) != FALSE;
}

void Window::restore() {
    ShowWindow(m_handle, SW_RESTORE);
    activate();
}

void Window::activate() {
    BringWindowToTop(m_handle);
    SetForegroundWindow(m_handle);
}

void Window::showAtStartPosition() {
    // The start position is computed from the primary screen's size. The window is moved while
    // hidden, then shown, activated and given its first focus.
    const forms::Size screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const forms::Point at = forms::startPosition(m_description, screen);
    SetWindowPos(m_handle, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_handle, SW_SHOW);
    activate();
    m_form.focusFirst();
}

void Window::requestClose() {
    SendMessageW(m_handle, WM_CLOSE, 0, 0);
}

void Window::focusUnit(std::size_t unit) {
    if (Control* c = control(unit))
        SetFocus(c->handle());
}

void Window::showKeyboardCues() {
    // Clearing UISF_HIDEFOCUS makes focus rectangles visible in the window and its children.
    SendMessageW(m_handle, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void Window::leftButtonDown(HWND target, WPARAM keys, LPARAM at) {
    std::size_t index = 0;
    // A press on the frame's own client area counts as unit 0. A press on a system window that is
    // no control is ignored.
    if (target != m_handle) {
        const Control* c = controlOf(target);
        if (c == nullptr)
            return;
        index = c->unit();
    }
    // Ctrl and Shift come from the message's key flags; Alt is not among them, so it is read from
    // the key state.
    const Modifiers held{(keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0, GetKeyState(VK_MENU) < 0};
    m_form.leftButtonDown(index, {GET_X_LPARAM(at), GET_Y_LPARAM(at)}, held);
}

void Window::paintBackground(HDC dc, const RECT& area) const {
    const forms::WindowSettings& s = m_description.windowSettings();
    RECT client{};
    GetClientRect(m_handle, &client);
    // A stretched picture covers the whole client area and ignores `area`. Otherwise the colour
    // fills `area` and the picture is drawn keyed, unscaled, at the origin.
    if (backgroundLayout(s, !m_background.empty()) == BackgroundLayout::StretchedPicture) {
        m_background.drawStretched(dc, client);
        return;
    }
    // const_cast because the brush cache is filled on demand.
    FillRect(dc, &area, const_cast<Window*>(this)->m_brushes.background(s.background_colour));
    if (!m_background.empty())
        m_background.drawKeyed(dc, {0, 0});
}

void Window::activated(bool active) {
    if (!active) {
        // On deactivation the focused child is remembered, so it can get the focus back.
        if (HWND focus = GetFocus(); focus != nullptr && IsChild(m_handle, focus))
            m_lastFocus = focus;
        return;
    }
    // The remembered child may have been destroyed or moved since, so it is checked again.
    if (m_lastFocus != nullptr && IsWindow(m_lastFocus) && IsChild(m_handle, m_lastFocus)) {
        SetFocus(m_lastFocus);
        return;
    }
    // Focusing the window itself goes through WM_SETFOCUS, which passes the focus to the first
    // candidate.
    SetFocus(m_handle);
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(m_handle, &client);
        paintBackground(reinterpret_cast<HDC>(wParam), client);
        return message == WM_ERASEBKGND ? 1 : 0; // erased; printing returns nothing
    }
    case WM_COMMAND:
        // HIWORD(wParam) is the control's notification code.
        if (Control* c = controlOf(reinterpret_cast<HWND>(lParam)))
            c->notified(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        // A control that returns no brush gets the default colouring from DefWindowProcW.
        if (Control* c = controlOf(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = c->colours(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SETFOCUS:
        // The window itself never keeps the focus: it hands it to the first candidate.
        m_form.focusFirst();
        return 0;
    case WM_ACTIVATE:
        // Minimizing also sends an activation; it is left to DefWindowProcW, so no focus is set in
        // a minimized window.
        if (HIWORD(wParam) != 0) // minimized
            break;
        activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_CLOSE: DestroyWindow(m_handle); return 0;
    case WM_NCDESTROY: {
        // Clearing the pointer first sends any later message for this handle to DefWindowProcW.
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        m_handle = nullptr;
        if (!m_complete)
            return 0; // build() still owns the object, and deletes it
        // Its events went to the sink it was built for, and so does the news of its end.
        EventSink& sink = m_form.sink();
        // The sink and id are read before `delete this`; the sink is told afterwards, when the
        // window is already gone from the map.
        const forms::WindowId id = m_description.id;
        m_services.windows.erase(id);
        delete this;
        sink.windowDestroyed(id);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

Window* Window::fromHandle(HWND hwnd) {
    // The pointer in GWLP_USERDATA is only used for windows that still run this procedure.
    if (hwnd == nullptr || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(procedure))
        return nullptr;
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK Window::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE brings the object pointer from CreateWindowExW. Messages before it find no
    // pointer and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->m_handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handle(message, wParam, lParam);
}

} // namespace toolkit::win32
