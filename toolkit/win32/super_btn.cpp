/*
 * Holds the image button's window logic. Mouse, key, focus and capture messages each become an
 * input to forms::SuperBtnMachine, and react() carries out the reaction it returns: repaint, then
 * sound, then clicked. Painting asks forms::superBtnLook for the fill, picture and caption shift
 * of the current state and draws them off screen. Clicks from the key rules and BM_CLICK feed the
 * machine the same Space press and release a real key would.
 */
#include "toolkit/win32/super_btn.h"

#include "forms/event.h"
#include "toolkit/win32/text.h"
#include "toolkit/win32/text_layout.h"
#include "toolkit/win32/window.h"

#include <windowsx.h>

namespace toolkit::win32 {

namespace {

// Splits the colour into red, green and blue so the highlight rule works on plain numbers.
forms::Rgb toRgb(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

COLORREF toColorRef(forms::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Key repeats of a held Space are not new presses.
bool isFirstPress(LPARAM keyData) {
    // Bit 30 of the key data is set when the key was already down, so a held key's repeats are
    // ignored.
    return (keyData & (1L << 30)) == 0;
}

} // namespace

// The button clips its pictures: only their top-left part of its own size ever shows.
SuperBtn::SuperBtn(Window& window, std::size_t unit)
    : KindControl(window, unit),
      m_normal(settings().normal_picture, settings().normal_key_colour, rowsShownIn(description().height)),
      m_hover(settings().hover_picture, settings().hover_key_colour, rowsShownIn(description().height)) {
    createOwn(L"QuorvaneSuperBtn", 0);
}

// Runs a Space press and release, so the machine passes through the same states and gives the same
// sound and clicked as the real key.
void SuperBtn::click() {
    react(m_machine.spacePressed());
    react(m_machine.spaceReleased());
}

LONG SuperBtn::accessibleState() const {
    switch (m_machine.state()) {
    case forms::SuperBtnState::Pressed: return STATE_SYSTEM_PRESSED;
    case forms::SuperBtnState::Hovered: return STATE_SYSTEM_HOTTRACKED;
    case forms::SuperBtnState::Normal: break;
    }
    return 0;
}

const wchar_t* SuperBtn::defaultAction() const {
    return L"\u6309\u4e0b"; // 按下, press
}

// lParam holds client coordinates as signed 16-bit values; GET_X_LPARAM keeps them negative when a
// captured pointer is left of or above the button.
bool SuperBtn::pointerInside(LPARAM at) const {
    const RECT client = clientRect();
    const POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    return PtInRect(&client, p) != FALSE;
}

// Asks once per entry. m_trackingLeave is cleared on WM_MOUSELEAVE, so the next move asks again; a
// failed request leaves it false and is retried on the next move.
void SuperBtn::trackLeaving() {
    if (m_trackingLeave)
        return;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_handle, 0};
    m_trackingLeave = TrackMouseEvent(&track) != FALSE;
}

void SuperBtn::react(const forms::SuperBtnReaction& reaction) {
    if (reaction.repaint) {
        // FALSE skips erasing because painting covers the whole client area; UpdateWindow paints
        // at once, so the new state shows before clicked is raised.
        InvalidateRect(m_handle, nullptr, FALSE);
        UpdateWindow(m_handle);
    }
    if (reaction.playSound && settings().builtin_sound)
        m_window.services().soundPlayer().play(clickSound());
    if (reaction.clicked)
        m_window.raiseEvent(m_unit, forms::event::Clicked);
}

// Fills with the button face. A rounded highlight is drawn over it in a colour derived from the
// face, with a black outline and the forms::HighlightCorner corner size, and the DC's brush and
// pen are restored afterwards.
void SuperBtn::paintFill(HDC dc, const RECT& client, forms::SuperBtnFill fill) {
    const COLORREF face = buttonFace();
    FillRect(dc, &client, m_window.brushes().solid(face));
    if (fill != forms::SuperBtnFill::RoundedHighlight)
        return;
    HBRUSH highlight = m_window.brushes().solid(toColorRef(forms::highlightColour(toRgb(face))));
    const HGDIOBJ oldBrush = SelectObject(dc, highlight);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    RoundRect(dc, client.left, client.top, client.right, client.bottom, forms::HighlightCorner.width,
              forms::HighlightCorner.height);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void SuperBtn::paint(HDC dc) {
    const forms::SuperBtnSettings& s = settings();
    const forms::SuperBtnLook look =
        forms::superBtnLook(m_machine.state(), {!m_normal.empty(), !m_hover.empty()}, s.pressed_shift);
    // Off screen, so that a state change never flickers.
    paintOffScreen(dc, [&](HDC buffer, const RECT& client) {
        paintFill(buffer, client, look.fill);
        if (const Bitmap* picture = forms::pictureIn(look.picture, m_normal, m_hover))
            picture->drawKeyed(buffer, {look.shift.x, look.shift.y});
        // The caption moves by the same shift as the picture, so a pressed look moves both
        // together.
        RECT caption = client;
        OffsetRect(&caption, look.shift.x, look.shift.y);
        drawAlignedText(buffer, m_font.handle(), buttonText(), caption, m_text,
                        {forms::HAlign::Centre, forms::VAlign::Centre, true});
    });
}

LRESULT SuperBtn::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        trackLeaving();
        // The MK_LBUTTON bit tells the machine whether the left button is held during the move, as
        // when dragging back in after a press.
        react(m_machine.pointerMoved(pointerInside(lParam), (wParam & MK_LBUTTON) != 0));
        return 0;
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        react(m_machine.pointerLeft());
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Takes the focus so Space works after a click, and the capture so the release reaches
        // this button even outside it.
        SetFocus(m_handle);
        SetCapture(m_handle);
        react(m_machine.leftPressed());
        return 0;
    case WM_LBUTTONUP: {
        // A release with no press of this button behind it is ignored.
        if (!m_machine.heldByMouse())
            return 0;
        // The reaction is taken before ReleaseCapture, because releasing sends WM_CAPTURECHANGED,
        // which must find this release already given to the machine.
        const forms::SuperBtnReaction reaction = m_machine.leftReleased(pointerInside(lParam));
        ReleaseCapture();
        react(reaction);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // The capture taken away by someone else ends the press without a click.
        if (m_machine.heldByMouse() && reinterpret_cast<HWND>(lParam) != m_handle)
            react(m_machine.leftReleased(false));
        return 0;
    case WM_KILLFOCUS: react(m_machine.focusLost()); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && isFirstPress(lParam))
            react(m_machine.spacePressed());
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            react(m_machine.spaceReleased());
        return 0;
    // Answers dialog key handling as a push button that is not the default one.
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // As a system push button does: a reader's default action and programs that click buttons send it.
    case BM_CLICK:
        // A disabled button ignores BM_CLICK, as a system button does.
        if (IsWindowEnabled(m_handle))
            click();
        return 0;
    default: break;
    }
    // Every other message, painting included, goes to OwnControl's handling.
    return OwnControl::handle(message, wParam, lParam);
}

} // namespace toolkit::win32
