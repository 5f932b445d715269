/*
 * Creates the system EDIT control for an edit box unit. Its settings become edit styles, and a
 * single-line box is sized from its font's line height and edge. The length limit and caret are
 * then set before subclassing. Colours come from the settings, with the button face as the
 * background when none is given. The read-only state is read back from the window style.
 */
#include "toolkit/win32/edit_box.h"

#include "forms/rules.h"
#include "toolkit/win32/alignment.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

// A multi-line box scrolls vertically and takes Enter as a new line; a single-line box scrolls
// sideways instead.
DWORD styleFor(const forms::EditBoxSettings& s) {
    DWORD style = horizontalFlags(s.alignment).edit;
    if (s.multi_line)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    else
        style |= ES_AUTOHSCROLL;
    // Without ES_NOHIDESEL the selection disappears whenever the box loses the focus.
    if (!s.hide_selection)
        style |= ES_NOHIDESEL;
    if (s.input_mode == forms::InputMode::ReadOnly)
        style |= ES_READONLY;
    switch (s.case_conversion) {
    case forms::CaseConversion::None: break;
    case forms::CaseConversion::Upper: style |= ES_UPPERCASE; break;
    case forms::CaseConversion::Lower: style |= ES_LOWERCASE; break;
    }
    return style;
}

} // namespace

EditBox::EditBox(Window& window, std::size_t unit) : KindControl(window, unit) {
    const forms::EditBoxSettings& s = settings();
    const bool sunken = s.border == forms::EditBorder::Sunken;
    const DWORD exStyle = sunken ? WS_EX_CLIENTEDGE : 0;
    // A multi-line box keeps the description's height; only a single-line box is sized by
    // forms::editBoxHeight.
    int height = description().height;
    if (!s.multi_line) {
        // The sunken edge's thickness enters the height rule only when the client edge is actually
        // drawn.
        const int edge = sunken ? GetSystemMetrics(SM_CYEDGE) : 0;
        height = forms::editBoxHeight(height, m_font.lineHeight(), edge);
    }
    create(L"EDIT", styleFor(s), exStyle, m_text, height);
    if (m_handle == nullptr)
        return;
    applyFont();
    // 0 asks the control for its largest limit, which is as good as none.
    SendMessageW(m_handle, EM_SETLIMITTEXT, s.max_length > 0 ? s.max_length : 0, 0);
    // Puts the caret at the start with nothing selected.
    SendMessageW(m_handle, EM_SETSEL, 0, 0);
    subclassSystemWindow();
}

LONG EditBox::accessibleState() const {
    return (GetWindowLongW(m_handle, GWL_STYLE) & ES_READONLY) != 0 ? STATE_SYSTEM_READONLY : 0;
}

HBRUSH EditBox::colours(HDC dc) {
    const forms::EditBoxSettings& s = settings();
    // The text background and the returned brush share one colour, so the text cells match the
    // filled area around them.
    const COLORREF background = colourOr(s.background_colour, buttonFace());
    SetTextColor(dc, toColorRef(s.text_colour));
    SetBkColor(dc, background);
    return m_window.brushes().solid(background);
}

} // namespace toolkit::win32
