#pragma once

#include "toolkit/qt/control.h"

#include <QLabel>

namespace toolkit::qt {

// Text over its own filled background.
class Label final : public Control<QLabel, forms::LabelSettings> {
    Q_OBJECT
public:
    Label(Window& window, std::size_t unit, QWidget* parent);
};

} // namespace toolkit::qt
