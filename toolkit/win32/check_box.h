#pragma once

#include "toolkit/win32/check_face.h"

namespace toolkit::win32 {

// The system's automatic check box: it toggles itself on a click or Space.
class CheckBox final : public CheckFace {
public:
    CheckBox(Window& window, std::size_t unit);

    const wchar_t* defaultAction() const override;
};

} // namespace toolkit::win32
