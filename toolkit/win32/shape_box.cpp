/*
 * Draws a shape box in three steps: the background, then the fill colour inset by the line width,
 * then, for rectangles only, a solid outline. The outline is made of four filled strips along the
 * edges. Other shapes, a zero line width or a line style of None get no outline.
 */
#include "toolkit/win32/shape_box.h"

#include "toolkit/win32/window.h"

#include <algorithm>

namespace toolkit::win32 {

namespace {

void fill(HDC dc, Brushes& brushes, int x, int y, int width, int height, COLORREF colour) {
    const RECT r{x, y, x + width, y + height};
    FillRect(dc, &r, brushes.solid(colour));
}

} // namespace

ShapeBox::ShapeBox(Window& window, std::size_t unit) : KindControl(window, unit) {
    createOwn(L"QuorvaneShapeBox", 0);
}

void ShapeBox::paint(HDC dc) {
    const forms::ShapeBoxSettings& s = settings();
    Brushes& brushes = m_window.brushes();
    const RECT client = clientRect();
    // The client rectangle starts at 0,0, so its right and bottom are the width and height.
    const int width = client.right;
    const int height = client.bottom;
    FillRect(dc, &client, brushes.background(s.background_colour));
    // A negative line width counts as 0.
    const int line = std::max(0, s.line_width);
    // The fill is inset by the line on every side: at 100x40 with a line of 3 it covers x 3 to 97
    // and y 3 to 37.
    if (!forms::isSystemDefault(s.fill_colour))
        fill(dc, brushes, line, line, width - 2 * line, height - 2 * line, toColorRef(s.fill_colour));
    if (s.shape != forms::Shape::Rectangle || line == 0 || s.line_style == forms::LineStyle::None)
        return;
    // A rectangle outline of `line` pixels lying wholly inside the control.
    const COLORREF colour = toColorRef(s.line_colour);
    // Top and bottom strips span the full width; the side strips span the full height and overlap
    // them at the corners.
    fill(dc, brushes, 0, 0, width, line, colour);
    fill(dc, brushes, 0, height - line, width, line, colour);
    fill(dc, brushes, 0, 0, line, height, colour);
    fill(dc, brushes, width - line, 0, line, height, colour);
}

} // namespace toolkit::win32
