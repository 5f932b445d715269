/*
 * Builds a plain-text label from its stored settings, and paints its own background under QLabel's
 * text when there is one to paint.
 */
#include "toolkit/qt/label.h"

#include "toolkit/qt/alignment.h"
#include "toolkit/qt/window.h"

#include <QPainter>

namespace toolkit::qt {

Label::Label(Window& window, std::size_t unit, QWidget* parent)
    : Control(window, unit, parent), m_background(window, unit) {
    const forms::LabelSettings& s = settings();
    // Captions are shown as typed, never read as rich-text markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(s.word_wrap);
    setAlignment(alignmentFor(s.h_align, s.v_align));
    takeColours(*this, window, unit, s.background_colour, s.text_colour);
}

void Label::paintEvent(QPaintEvent* event) {
    if (m_background.isPainted()) {
        QPainter painter(this);
        m_background.paint(painter, *this);
    }
    QLabel::paintEvent(event);
}

} // namespace toolkit::qt
