/*
 * Makes a line edit readable and editable by assistive technology. One object is at once the
 * accessible control and Qt's text and editable-text interfaces, so a reader can read text by
 * offset and boundary, move the caret and selection, and insert, delete or replace text in the
 * QLineEdit that edit() returns.
 */
#pragma once

#include "toolkit/qt/accessible_control.h"

#include <QAccessibleTextInterface>

// Only pointers to QLineEdit appear here, so a forward declaration is enough and includers need
// not pull in the widget's header.
class QLineEdit;

namespace toolkit::qt {

// An edit box to assistive technology: editable text, named by the control that labels it, whose
// text a reader can read, select and change.
class AccessibleEditBox final : public AccessibleControl,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    // explicit keeps a QLineEdit pointer from turning into this interface by implicit conversion.
    explicit AccessibleEditBox(QLineEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    // Qt's textInterface() and editableTextInterface() go through this override, so the text
    // methods below are reached through it.
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // The caret's offset stands for "at the caret" (-2) in the offset queries.
    int resolved(int offset) const;
    bool isTextOffset(int offset, bool endCounts) const;
};

} // namespace toolkit::qt
