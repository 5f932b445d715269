#pragma once

#include "toolkit/win32/control.h"

namespace toolkit::win32 {

// Text drawn straight over whatever its container shows beneath it; no background of its own. The
// container paints its own background into the label first, then the text goes over it.
class TransLabel final : public KindControl<OwnControl, forms::TransLabelSettings> {
public:
    TransLabel(Window& window, std::size_t unit);

private:
    void paint(HDC dc) override;
    void paintContainerBeneath(HDC dc);
};

} // namespace toolkit::win32
