/*
 * A label with no background of its own. Each paint first has the parent container print its
 * client area into the off-screen buffer, shifted so the part beneath the label lines up, then
 * draws the text over it.
 */
#include "toolkit/win32/trans_label.h"

#include "toolkit/win32/text_layout.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

TransLabel::TransLabel(Window& window, std::size_t unit) : KindControl(window, unit) {
    createOwn(L"QuorvaneTransLabel", 0);
}

void TransLabel::paintContainerBeneath(HDC dc) {
    HWND container = GetParent(m_handle);
    POINT origin{0, 0};
    // Finds where the label's top-left corner lies in the container's client coordinates.
    MapWindowPoints(m_handle, container, &origin, 1);
    POINT old{};
    // With the label at 40,25 in its container, the container's point 40,25 lands on the buffer's
    // 0,0, so only the part beneath the label falls inside.
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageW(container, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // Restores the origin so the text is drawn in the label's own client coordinates.
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void TransLabel::paint(HDC dc) {
    const forms::TransLabelSettings& s = settings();
    // Off screen, so that the picture beneath never shows without its text.
    paintOffScreen(dc, [&](HDC buffer, const RECT& client) {
        paintContainerBeneath(buffer);
        drawAlignedText(buffer, m_font.handle(), toColorRef(s.text_colour), client, m_text,
                        {s.h_align, s.v_align, s.word_wrap});
    });
}

} // namespace toolkit::win32
