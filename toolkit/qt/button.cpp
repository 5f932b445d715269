/*
 * Builds the push button: each click raises the window's Clicked event for its unit, arrow keys
 * and Enter are left unhandled, and its face is drawn by hand so the caption follows the stored
 * word-wrap setting.
 */
#include "toolkit/qt/button.h"

#include "forms/event.h"
#include "toolkit/qt/check_face.h"
#include "toolkit/qt/window.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit::qt {

Button::Button(Window& window, std::size_t unit, QWidget* parent) : Control(window, unit, parent) {
    // Enter is decided by the window's key rule, never by Qt's default-button logic.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_window.raiseEvent(m_unit, forms::event::Clicked); });
}

void Button::keyPressEvent(QKeyEvent* event) {
    // Qt would move the focus on arrows; the system's push button ignores them, and Enter is the
    // window's to decide.
    if (isArrowKey(*event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An ignored key event travels on to the parent widget, which is how the window gets to
        // see Enter and the arrows.
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::paintEvent(QPaintEvent* /*event*/) {
    const forms::ButtonSettings& s = settings();
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // While pressed or checked, the caption moves by the style's horizontal and vertical button
    // shift so it follows the sunken bevel.
    if (isDown() || isChecked())
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    // With word_wrap off, TextSingleLine keeps a line break from splitting the caption, and
    // TextShowMnemonic underlines the letter after & instead of showing the ampersand.
    const int flags =
        Qt::AlignCenter | Qt::TextShowMnemonic | (s.word_wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawItemText(contents, flags, option.palette, isEnabled(), option.text, QPalette::ButtonText);

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption base is copied, bringing state and palette across; the focus
        // rectangle then gets its own rect.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace toolkit::qt
