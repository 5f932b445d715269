#pragma once

#include "toolkit/qt/check_face.h"

#include <QCheckBox>

namespace toolkit::qt {

// An automatic check box: a click anywhere on it or Space toggles it on its own.
class CheckBox final : public CheckFace<QCheckBox, forms::CheckBoxSettings> {
    Q_OBJECT
public:
    CheckBox(Window& window, std::size_t unit, QWidget* parent);
};

} // namespace toolkit::qt
