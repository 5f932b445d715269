/*
 * Paints a label's text straight onto the widget with the stored text colour, the widget's font
 * and the description's alignment and wrapping. The text is decoded from GBK once, when the label
 * is made.
 */
#include "toolkit/qt/trans_label.h"

#include "toolkit/qt/alignment.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/text.h"
#include "toolkit/qt/window.h"

#include <QPainter>

namespace toolkit::qt {

TransLabel::TransLabel(Window& window, std::size_t unit, QWidget* parent)
    : Control(window, unit, parent), m_text(decodeGbk(settings().text)) {}

void TransLabel::paintEvent(QPaintEvent* /*event*/) {
    const forms::TransLabelSettings& s = settings();
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(toQColor(s.text_colour));
    painter.setFont(font());
    int flags = static_cast<int>(alignmentFor(s.h_align, s.v_align));
    // Without word wrap, TextSingleLine prints the text's line breaks as spaces.
    flags |= s.word_wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    painter.drawText(rect(), flags, m_text);
}

} // namespace toolkit::qt
