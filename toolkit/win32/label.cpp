/*
 * An own-class control that fills its client area with its background colour, then draws its text
 * in its font and text colour, aligned and wrapped as its settings say.
 */
#include "toolkit/win32/label.h"

#include "toolkit/win32/text_layout.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

Label::Label(Window& window, std::size_t unit) : KindControl(window, unit) {
    createOwn(L"QuorvaneLabel", 0);
}

void Label::paint(HDC dc) {
    const forms::LabelSettings& s = settings();
    const RECT client = clientRect();
    FillRect(dc, &client, m_window.brushes().background(s.background_colour));
    drawAlignedText(dc, m_font.handle(), toColorRef(s.text_colour), client, m_text,
                    {s.h_align, s.v_align, s.word_wrap});
}

} // namespace toolkit::win32
