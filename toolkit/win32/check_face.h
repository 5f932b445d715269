#pragma once

#include "forms/settings.h"
#include "toolkit/win32/system_button.h"

namespace toolkit::win32 {

// What check boxes and radio buttons share: the button styles and the colours their settings ask
// for. A radio button's settings are a check box's.
class CheckFace : public SystemButton {
public:
    HBRUSH colours(HDC dc) override;

protected:
    // Makes the system window of the kind's own style (BS_AUTOCHECKBOX or BS_AUTORADIOBUTTON).
    CheckFace(Window& window, std::size_t unit, DWORD kindStyle);
    const forms::CheckBoxSettings& settings() const;
};

} // namespace toolkit::win32
