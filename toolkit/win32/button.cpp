/*
 * Creates the push button, styled as the default button when its settings ask for that type and
 * centred both ways. It becomes multiline under word wrap and is painted on the face colour.
 */
#include "toolkit/win32/button.h"

#include "toolkit/win32/window.h"

namespace toolkit::win32 {

Button::Button(Window& window, std::size_t unit) : KindControl(window, unit) {
    const forms::ButtonSettings& s = settings();
    DWORD style = (s.button_type == forms::ButtonType::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  BS_CENTER | BS_VCENTER;
    if (s.word_wrap)
        style |= BS_MULTILINE;
    createButton(style);
}

HBRUSH Button::colours(HDC /*dc*/) {
    return GetSysColorBrush(COLOR_BTNFACE);
}

const wchar_t* Button::defaultAction() const {
    return L"\u6309\u4e0b"; // 按下, press
}

} // namespace toolkit::win32
