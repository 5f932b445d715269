#pragma once

#include "toolkit/qt/check_face.h"

#include <QRadioButton>

namespace toolkit::qt {

// An automatic radio button. Its set is the window's business, not Qt's: a click anywhere on it always
// checks it, and arrow keys are left to the window.
class RadioBox final : public CheckFace<QRadioButton, forms::RadioBoxSettings> {
    Q_OBJECT
public:
    RadioBox(Window& window, std::size_t unit, QWidget* parent);

protected:
    void nextCheckState() override;
};

} // namespace toolkit::qt
