#pragma once

#include "toolkit/qt/control.h"

#include <QWidget>

namespace toolkit::qt {

// A drawn shape: its background, then the outline drawn inside its bounds.
class ShapeBox final : public Control<QWidget, forms::ShapeBoxSettings> {
    Q_OBJECT
public:
    ShapeBox(Window& window, std::size_t unit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit::qt
