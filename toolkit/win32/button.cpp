#include "toolkit/win32/button.h"

#include "toolkit/win32/text.h"
#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

const forms::ButtonSettings& settingsOf(const forms::UnitDescription& unit) {
    return std::get<forms::ButtonSettings>(unit.settings);
}

} // namespace

Button::Button(Window& window, std::size_t unit)
    : SystemButton(window, unit, settingsOf(window.unit(unit)).font) {
    const forms::ButtonSettings& s = settingsOf(description());
    DWORD style = (s.button_type == forms::ButtonType::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  BS_CENTER | BS_VCENTER;
    if (s.word_wrap)
        style |= BS_MULTILINE;
    createButton(style, decodeGbk(s.text));
}

HBRUSH Button::colours(HDC /*dc*/) {
    return GetSysColorBrush(COLOR_BTNFACE);
}

const wchar_t* Button::defaultAction() const {
    return L"\u6309\u4e0b"; // 按下, press
}

} // namespace toolkit::win32
