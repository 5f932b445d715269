#pragma once

#include "toolkit/qt/control.h"

#include <QPushButton>

namespace toolkit::qt {

// The system's push button; never a default button unless its description says so. Its text is
// centred both ways and may wrap.
class Button final : public Control<QPushButton, forms::ButtonSettings> {
    Q_OBJECT
public:
    Button(Window& window, std::size_t unit, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit::qt
