/*
 * Paints a shape box in three layers: the background (the button face when left at the system
 * default), then a fill inset by the line width, then, for rectangles only, a solid outline.
 */
#include "toolkit/qt/shape_box.h"

#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/window.h"

#include <QPainter>

namespace toolkit::qt {

ShapeBox::ShapeBox(Window& window, std::size_t unit, QWidget* parent) : Control(window, unit, parent) {}

void ShapeBox::paintEvent(QPaintEvent* /*event*/) {
    const forms::ShapeBoxSettings& s = settings();
    QPainter painter(this);
    painter.fillRect(rect(), colourOr(s.background_colour, buttonFace()));
    // A negative line width counts as none.
    const int line = std::max(0, s.line_width);
    // For example, a line of 2 on a 10x10 box leaves a 6x6 area from (2,2) for the fill.
    const QRect inner = rect().adjusted(line, line, -line, -line);
    if (!forms::isSystemDefault(s.fill_colour))
        painter.fillRect(inner, toQColor(s.fill_colour));
    if (s.shape != forms::Shape::Rectangle || line == 0 || s.line_style == forms::LineStyle::None)
        return;
    // A rectangle outline of `line` pixels lying wholly inside the control.
    const QColor colour = toQColor(s.line_colour);
    // Four filled strips rather than a pen stroke, so each edge covers exactly `line` pixels; the
    // corners are filled twice with the same colour.
    painter.fillRect(QRect(0, 0, width(), line), colour);
    painter.fillRect(QRect(0, height() - line, width(), line), colour);
    painter.fillRect(QRect(0, 0, line, height()), colour);
    painter.fillRect(QRect(width() - line, 0, line, height()), colour);
}

} // namespace toolkit::qt
