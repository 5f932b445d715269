#pragma once

#include "toolkit/win32/control.h"

#include <string>

namespace toolkit::win32 {

// A control of the system's BUTTON class that the user clicks: push button, check box, radio button.
class SystemButton : public Control {
public:
    using Control::Control;

    // BN_CLICKED raises clicked.
    void notified(WORD code) override;
    void click() override;
    // Checked and pushed, as the button itself keeps them.
    LONG accessibleState() const override;

protected:
    // Makes the system window with `style` added to the class's own, showing the control's text in its
    // font.
    void createButton(DWORD style);
};

} // namespace toolkit::win32
