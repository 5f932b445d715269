#pragma once

#include "forms/accessibility.h"

#include <QAccessibleWidget>
#include <optional>

class QAbstractButton;

namespace toolkit::qt {

class Window;

// What assistive technology sees of a window or one of its controls: the role and the name that
// forms/accessibility.h gives its unit, its labels, and as children the controls it contains in list
// order, leaving out decoration.
class AccessibleControl : public QAccessibleWidget {
public:
    explicit AccessibleControl(QWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

protected:
    struct Unit {
        const Window* window = nullptr;
        std::size_t index = 0;
    };
    // The unit the widget shows; nothing while the window is still making it.
    std::optional<Unit> unit() const;
    forms::AccessibleRole unitRole() const;

private:
    QList<QWidget*> shownChildren() const;
};

// A control the user clicks: push button, check box or radio button. Every action a reader offers
// clicks it as the mouse does, so that a radio button is checked through its window's radio set and
// clicked is raised; the click comes from the event loop, so that a reader never waits for a handler.
class AccessibleButton final : public AccessibleControl {
public:
    explicit AccessibleButton(QAbstractButton* button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* button() const;
    bool isCheckable() const;
};

} // namespace toolkit::qt
