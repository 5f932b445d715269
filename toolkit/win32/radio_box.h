#pragma once

#include "toolkit/win32/check_face.h"

namespace toolkit::win32 {

// The system's automatic radio button. Its set is the window's rule: a click checks it, and the
// window unchecks the rest of the set before clicked is raised.
class RadioBox final : public CheckFace {
public:
    RadioBox(Window& window, std::size_t unit);

    void notified(WORD code) override;
    const wchar_t* defaultAction() const override;
};

} // namespace toolkit::win32
