/*
 * Shared construction and colouring for check boxes and radio buttons. The style joins the
 * subclass's kind style with alignment and appearance flags, and the colours come from the
 * settings' text and background colours.
 */
#include "toolkit/win32/check_face.h"

#include "toolkit/win32/alignment.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

DWORD styleFor(const forms::CheckBoxSettings& s) {
    DWORD style = horizontalFlags(s.h_align).button | verticalFlags(s.v_align).button;
    if (s.word_wrap)
        style |= BS_MULTILINE;
    if (s.text_on_left)
        style |= BS_LEFTTEXT;
    if (s.push_like)
        style |= BS_PUSHLIKE;
    if (s.flat)
        style |= BS_FLAT;
    return style;
}

} // namespace

CheckFace::CheckFace(Window& window, std::size_t unit, DWORD kindStyle) : SystemButton(window, unit) {
    createButton(kindStyle | styleFor(settings()));
}

// Radio settings are tried first and returned through their check box part. Any other kind must
// hold check box settings, or std::get throws.
const forms::CheckBoxSettings& CheckFace::settings() const {
    if (const auto* radio = forms::settingsOf<forms::RadioBoxSettings>(description()))
        return *radio;
    return std::get<forms::CheckBoxSettings>(description().settings);
}

HBRUSH CheckFace::colours(HDC dc) {
    const forms::CheckBoxSettings& s = settings();
    return setControlColours(dc, m_window.brushes(), s.text_colour, s.background_colour);
}

} // namespace toolkit::win32
