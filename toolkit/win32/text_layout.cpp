#include "toolkit/win32/text_layout.h"

namespace toolkit::win32 {

namespace {

UINT horizontalFlags(forms::HAlign hAlign) {
    return hAlign == forms::HAlign::Centre ? DT_CENTER : hAlign == forms::HAlign::Right ? DT_RIGHT : DT_LEFT;
}

} // namespace

void drawAlignedText(HDC dc, const RECT& box, const std::wstring& text, TextLayout layout) {
    if (text.empty())
        return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT target = box;
    const UINT h = horizontalFlags(layout.h_align) | DT_NOPREFIX;
    if (!layout.word_wrap) {
        const UINT v = layout.v_align == forms::VAlign::Top      ? DT_TOP
                       : layout.v_align == forms::VAlign::Bottom ? DT_BOTTOM
                                                                 : DT_VCENTER;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &target, h | v | DT_SINGLELINE);
    } else {
        RECT measured = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, h | DT_WORDBREAK | DT_CALCRECT);
        const int free = (box.bottom - box.top) - (measured.bottom - measured.top);
        if (layout.v_align == forms::VAlign::Centre)
            target.top += free / 2;
        else if (layout.v_align == forms::VAlign::Bottom)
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
