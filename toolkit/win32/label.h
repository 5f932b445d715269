#pragma once

#include "toolkit/win32/control.h"

namespace toolkit::win32 {

// Text drawn by the toolkit over its own filled background.
class Label final : public KindControl<OwnControl, forms::LabelSettings> {
public:
    Label(Window& window, std::size_t unit);

private:
    void paint(HDC dc) override;
};

} // namespace toolkit::win32
