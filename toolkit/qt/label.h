#pragma once

#include "toolkit/qt/control.h"
#include "toolkit/qt/control_colours.h"

#include <QLabel>

namespace toolkit::qt {

// Text in its stored colours, over its own background where anything else would show.
class Label final : public Control<QLabel, forms::LabelSettings> {
    Q_OBJECT
public:
    Label(Window& window, std::size_t unit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const OwnBackground m_background;
};

} // namespace toolkit::qt
