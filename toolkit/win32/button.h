/*
 * A push button built on the system button, with its own style, a face-coloured background and the
 * press action.
 */
#pragma once

#include "toolkit/win32/system_button.h"

namespace toolkit::win32 {

// The system's push button.
class Button final : public KindControl<SystemButton, forms::ButtonSettings> {
public:
    Button(Window& window, std::size_t unit);

    HBRUSH colours(HDC dc) override;
    const wchar_t* defaultAction() const override;
};

} // namespace toolkit::win32
