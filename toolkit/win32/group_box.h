#pragma once

#include "toolkit/win32/control.h"

namespace toolkit::win32 {

// The system's group frame as a real container. A group box keeps its children's notifications and
// colour requests to itself, so it is subclassed to pass them on to the window, which knows the
// controls; it also fills its own rectangle, which the system's frame leaves as it is.
class GroupBox final : public KindControl<Control, forms::GroupBoxSettings> {
public:
    GroupBox(Window& window, std::size_t unit);

    HBRUSH colours(HDC dc) override;

private:
    LRESULT handleSystemMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void fill(HDC dc);
};

} // namespace toolkit::win32
