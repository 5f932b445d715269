#include "toolkit/qt/group_box.h"

#include "toolkit/qt/alignment.h"
#include "toolkit/qt/text.h"
#include "toolkit/qt/window.h"

#include <QPainter>

namespace toolkit::qt {

namespace {

// The caption starts this far in from the frame's left edge, on a patch of the background.
constexpr int CaptionIndent = 8;

// Where a caption `width` wide starts in the `room` the frame leaves it.
int captionOffset(Qt::Alignment alignment, int room, int width) {
    if (alignment.testFlag(Qt::AlignHCenter))
        return (room - width) / 2;
    if (alignment.testFlag(Qt::AlignRight))
        return room - width;
    return 0;
}

} // namespace

GroupBox::GroupBox(Window& window, std::size_t unit, QWidget* parent)
    : Control(window, unit, parent), m_caption(decodeGbk(settings().text)), m_background(window, unit) {
    takeColours(*this, window, unit, settings().background_colour, settings().text_colour);
}

int GroupBox::frameTop() const {
    return fontMetrics().height() / 2 - 1;
}

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    m_background.paint(painter, *this);
    paintEtchedFrame(painter, rect().adjusted(0, frameTop(), 0, 0));
    if (!m_caption.isEmpty())
        paintCaption(painter);
}

// A sunken line with a raised one inside it: shadow above white on the top and left, white outside
// shadow on the bottom and right, forms::GroupFrameWidth pixels in all, as the window's background rule
// counts on. Each line is a one-pixel rectangle from its first to its last pixel, filled: Qt's raster
// engine would stroke a pen's line through its general path, many times slower.
void GroupBox::paintEtchedFrame(QPainter& painter, const QRect& frame) const {
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const int l = frame.left();
    const int t = frame.top();
    const int r = frame.right();
    const int b = frame.bottom();
    const auto line = [&painter](int x1, int y1, int x2, int y2, const QColor& colour) {
        painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
    };
    line(l, t, r - 1, t, shadow);
    line(l, t, l, b - 1, shadow);
    line(l + 1, b - 1, r - 1, b - 1, shadow);
    line(r - 1, t + 1, r - 1, b - 1, shadow);
    line(l + 1, t + 1, r - 2, t + 1, highlight);
    line(l + 1, t + 1, l + 1, b - 2, highlight);
    line(l, b, r, b, highlight);
    line(r, t, r, b, highlight);
}

void GroupBox::paintCaption(QPainter& painter) const {
    const forms::GroupBoxSettings& s = settings();
    const int width = fontMetrics().horizontalAdvance(m_caption) + 2;
    const int room = std::max(0, this->width() - 2 * CaptionIndent);
    const int offset = captionOffset(horizontalAlignment(s.alignment), room, width);
    const QRect patch(CaptionIndent + std::max(0, offset) - 1, 0, width, fontMetrics().height());
    painter.fillRect(patch, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(patch, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

} // namespace toolkit::qt
