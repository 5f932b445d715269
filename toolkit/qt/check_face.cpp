/*
 * Paints the face that check boxes and radio buttons share, from the style's own parts. It draws
 * the background if the control paints one, then the indicator, then the text, then a focus frame
 * hugging the text. It also tells arrow keys apart for their key handlers.
 */
#include "toolkit/qt/check_face.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit::qt {

namespace {

int textFlags(Qt::Alignment alignment, bool wordWrap) {
    // Alignment and text flags share one int, the form drawItemText and boundingRect take.
    return static_cast<int>(alignment) | Qt::TextShowMnemonic |
           (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

void paintCheckFace(QAbstractButton& button, const QStyleOptionButton& option,
                    const OwnBackground& background, const CheckFaceElements& elements,
                    Qt::Alignment alignment, bool wordWrap) {
    QStylePainter painter(&button);
    background.paint(painter, button);
    QStyle* style = button.style();

    QStyleOptionButton box = option;
    box.rect = style->subElementRect(elements.indicatorRect, &option, &button);
    painter.drawPrimitive(elements.indicator, box);

    const QRect contents = style->subElementRect(elements.contentsRect, &option, &button);
    const int flags = textFlags(alignment, wordWrap);
    painter.drawItemText(contents, flags, option.palette, button.isEnabled(), option.text,
                         QPalette::WindowText);

    // With no text there is nothing to frame, so no focus rectangle is drawn.
    if (option.state.testFlag(QStyle::State_HasFocus) && !option.text.isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        // The frame is the text's own bounding box within the contents rect, widened a pixel on
        // each side and kept inside the widget.
        focus.rect = button.fontMetrics()
                         .boundingRect(contents, flags, option.text)
                         .adjusted(-1, 0, 1, 0)
                         .intersected(button.rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool isArrowKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

} // namespace toolkit::qt
