#include "toolkit/qt/accessible_edit_box.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace toolkit::qt {

namespace {

// What the text offset queries pass for the caret's place.
constexpr int AtCaret = -2;

// Qt's own answer for an offset with no text: empty, at no place.
QString noText(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
}

} // namespace

AccessibleEditBox::AccessibleEditBox(QLineEdit* edit) : AccessibleControl(edit) {}

QLineEdit* AccessibleEditBox::edit() const {
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleEditBox::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return edit()->text();
    return AccessibleControl::text(t);
}

void AccessibleEditBox::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
}

QAccessible::State AccessibleEditBox::state() const {
    QAccessible::State state = AccessibleControl::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

void* AccessibleEditBox::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleControl::interface_cast(t);
}

void AccessibleEditBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int AccessibleEditBox::selectionCount() const {
    return edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleEditBox::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleEditBox::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        edit()->deselect();
}

void AccessibleEditBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleEditBox::cursorPosition() const {
    return edit()->cursorPosition();
}

void AccessibleEditBox::setCursorPosition(int position) {
    edit()->setCursorPosition(position);
}

QString AccessibleEditBox::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset)
        return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

// Qt's boundary search never ends for an offset before the text, nor for some texts when it looks at
// or after the text's end, where there is nothing to find: a reader's query is checked first.
bool AccessibleEditBox::isTextOffset(int offset, bool endCounts) const {
    return offset >= 0 && (offset < characterCount() || (endCounts && offset == characterCount()));
}

int AccessibleEditBox::resolved(int offset) const {
    return offset == AtCaret ? cursorPosition() : offset;
}

QString AccessibleEditBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const int at = resolved(offset);
    if (!isTextOffset(at, true))
        return noText(startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(at, boundaryType, startOffset, endOffset);
}

QString AccessibleEditBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    const int at = resolved(offset);
    if (!isTextOffset(at, false))
        return noText(startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(at, boundaryType, startOffset, endOffset);
}

QString AccessibleEditBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const int at = resolved(offset);
    if (!isTextOffset(at, false))
        return noText(startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(at, boundaryType, startOffset, endOffset);
}

int AccessibleEditBox::characterCount() const {
    return static_cast<int>(edit()->text().size());
}

// Measured from the caret, whose rectangle is centred on it and which knows how far the text has
// scrolled sideways: on one line, the distance between two offsets is the advance of the text between.
QRect AccessibleEditBox::characterRect(int offset) const {
    const QString content = edit()->text();
    if (offset < 0 || offset >= content.size())
        return {};
    const QFontMetrics metrics(edit()->font());
    const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = caret.left() + caret.width() / 2;
    const int x = caretX + metrics.horizontalAdvance(content.left(offset)) -
                  metrics.horizontalAdvance(content.left(edit()->cursorPosition()));
    const QRect character(x, caret.top(), metrics.horizontalAdvance(content.mid(offset, 1)),
                          metrics.height());
    return character.translated(edit()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleEditBox::offsetAtPoint(const QPoint& point) const {
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

void AccessibleEditBox::scrollToSubstring(int startIndex, int endIndex) {
    edit()->setCursorPosition(endIndex);
    edit()->setCursorPosition(startIndex);
}

QString AccessibleEditBox::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and colour for the whole line: no attributes of their own.
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleEditBox::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void AccessibleEditBox::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleEditBox::replaceText(int startOffset, int endOffset, const QString& text) {
    if (edit()->isReadOnly() || startOffset < 0 || endOffset < startOffset)
        return;
    // As typing over a selection would: the change can be undone and the length limit holds.
    edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->insert(text);
}

} // namespace toolkit::qt
