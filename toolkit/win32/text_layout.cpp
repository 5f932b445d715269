/*
 * Draws text in a box with the toolkit's alignment. A single line is placed by DrawTextW's own
 * flags. Wrapped text is first measured with DT_CALCRECT, then its top is moved down by half or
 * all of the free height. The overload taking a font and colour selects the font around the plain
 * call and restores it.
 */
#include "toolkit/win32/text_layout.h"

#include "toolkit/win32/alignment.h"

namespace toolkit::win32 {

void drawAlignedText(HDC dc, const RECT& box, const std::wstring& text, TextLayout layout) {
    if (text.empty())
        return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT target = box;
    // DT_NOPREFIX draws & as itself rather than as an underline marker.
    const UINT h = horizontalFlags(layout.h_align).text | DT_NOPREFIX;
    const UINT v = verticalFlags(layout.v_align).text;
    if (!layout.word_wrap) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &target, h | v | DT_SINGLELINE);
    } else {
        RECT measured = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, h | DT_WORDBREAK | DT_CALCRECT);
        // A 60-pixel box holding wrapped text that measures 36 leaves 24 free, so centred text
        // starts 12 pixels down; taller text makes this negative and moves the top up.
        const int free = (box.bottom - box.top) - (measured.bottom - measured.top);
        if (v == DT_VCENTER)
            target.top += free / 2;
        else if (v == DT_BOTTOM)
            target.top += free;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &target, h | DT_WORDBREAK);
    }
    SetBkMode(dc, oldMode);
}

void drawAlignedText(HDC dc, HFONT font, COLORREF colour, const RECT& box, const std::wstring& text,
                     TextLayout layout) {
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, colour);
    drawAlignedText(dc, box, text, layout);
    SelectObject(dc, oldFont);
}

} // namespace toolkit::win32
