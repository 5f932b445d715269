#pragma once

#include "toolkit/win32/control.h"

namespace toolkit::win32 {

// The system's edit control, single line here: a sunken edge, black on white, scrolling sideways.
class EditBox final : public KindControl<Control, forms::EditBoxSettings> {
public:
    EditBox(Window& window, std::size_t unit);

    HBRUSH colours(HDC dc) override;
    LONG accessibleState() const override;
};

} // namespace toolkit::win32
