/*
 * Builds what assistive technology sees of a toolkit window or control from the unit it shows in
 * its window's description. unit() finds that unit, and role, name, state, children and relations
 * are each worked out from it through the forms rules. While no unit is found, each of these gives
 * an empty or neutral answer. AccessibleButton adds the pressed and checked state and turns a
 * reader's actions into clicks. Children are worked out again on every query, so childCount, child
 * and indexOfChild agree only while the window's units stay the same between calls.
 */
#include "toolkit/qt/accessible_control.h"

#include "forms/rules.h"
#include "toolkit/qt/text.h"
#include "toolkit/qt/window.h"

#include <QAbstractButton>

namespace toolkit::qt {

namespace {

// Maps each forms role to Qt's role of the same kind; the return after the switch covers a value
// outside the listed enumerators.
QAccessible::Role qtRole(forms::AccessibleRole role) {
    using R = forms::AccessibleRole;
    switch (role) {
    case R::None: return QAccessible::NoRole;
    case R::Window: return QAccessible::Window;
    case R::PushButton: return QAccessible::PushButton;
    case R::CheckBox: return QAccessible::CheckBox;
    case R::RadioButton: return QAccessible::RadioButton;
    case R::EditableText: return QAccessible::EditableText;
    case R::StaticText: return QAccessible::StaticText;
    case R::Heading: return QAccessible::Heading;
    case R::Grouping: return QAccessible::Grouping;
    }
    return QAccessible::NoRole;
}

} // namespace

AccessibleControl::AccessibleControl(QWidget* widget) : QAccessibleWidget(widget) {}

std::optional<AccessibleControl::Unit> AccessibleControl::unit() const {
    const QWidget* shown = widget();
    // The window itself is unit 0. Any other widget is looked up through its top-level window, and
    // it has no unit when that window is not a toolkit Window or does not know the widget.
    if (const auto* window = qobject_cast<const Window*>(shown))
        return Unit{window, 0};
    const auto* window = qobject_cast<const Window*>(shown->window());
    if (window == nullptr)
        return std::nullopt;
    if (const auto index = window->unitOf(shown))
        return Unit{window, *index};
    return std::nullopt;
}

forms::AccessibleRole AccessibleControl::unitRole() const {
    const auto u = unit();
    return u ? forms::accessibleRole(u->window->unit(u->index)) : forms::AccessibleRole::None;
}

QAccessible::Role AccessibleControl::role() const {
    return qtRole(unitRole());
}

QString AccessibleControl::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const auto u = unit();
    if (!u)
        return {};
    return decodeGbk(forms::accessibleName(u->window->description(), u->index));
}

// A unit with role None is reported invisible, so that readers pass over it; static text and
// headings cannot be edited, so they are read-only.
QAccessible::State AccessibleControl::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    switch (unitRole()) {
    case forms::AccessibleRole::None: state.invisible = true; break;
    case forms::AccessibleRole::StaticText:
    case forms::AccessibleRole::Heading: state.readOnly = true; break;
    default: break;
    }
    return state;
}

// The part of the control that its window shows: one that reaches past its container or its window
// (the start window's heading is wider than the window) is cut off there, as its drawing is, so that a
// reader never points past the window.
QRect AccessibleControl::rect() const {
    const QWidget* shown = widget();
    if (!shown->isVisible())
        return {};
    QRect part(shown->mapToGlobal(QPoint(0, 0)), shown->size());
    // Cuts the rectangle by each ancestor up to and including the window: a heading 300 wide at x
    // 0 in a window 200 wide gives a rectangle 200 wide.
    for (const QWidget* c = shown; !c->isWindow() && c->parentWidget() != nullptr;) {
        c = c->parentWidget();
        part &= QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    }
    return part;
}

QList<QWidget*> AccessibleControl::shownChildren() const {
    QList<QWidget*> children;
    const auto u = unit();
    if (!u)
        return children;
    const forms::WindowDescription& description = u->window->description();
    // The window (unit 0) lists its top-level units, and any other unit lists the units inside its
    // own id. Units with role None, and those the window has made no control for, are left out.
    const std::optional<forms::UnitId> container =
        u->index == 0 ? std::nullopt : std::optional(description.units[u->index].id);
    for (std::size_t i : forms::stackingOrder(description, container))
        if (forms::accessibleRole(description.units[i]) != forms::AccessibleRole::None)
            if (QWidget* control = u->window->control(i))
                children.append(control);
    return children;
}

int AccessibleControl::childCount() const {
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* AccessibleControl::child(int index) const {
    const QList<QWidget*> children = shownChildren();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
}

// Gives -1 for a null child, and indexOf gives -1 when the child's object is not one of the shown
// children.
int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr)
        return -1;
    return static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleControl::relations(QAccessible::Relation match) const {
    // Keeps Qt's own relations and appends those from the description: the unit's label when Label
    // is asked for, and each control it labels when Labelled is asked for. A control that yields
    // no interface is skipped.
    auto related = QAccessibleWidget::relations(match);
    const auto u = unit();
    if (!u)
        return related;
    const forms::WindowDescription& description = u->window->description();
    const auto add = [&](std::size_t other, QAccessible::Relation relation) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(u->window->control(other)))
            related.append({iface, relation});
    };
    if (match & QAccessible::Label)
        if (const auto label = forms::labelOf(description, u->index))
            add(*label, QAccessible::Label);
    if (match & QAccessible::Labelled)
        for (std::size_t control : forms::labelledControls(description, u->index))
            add(control, QAccessible::Labelled);
    return related;
}

AccessibleButton::AccessibleButton(QAbstractButton* button) : AccessibleControl(button) {}

QAbstractButton* AccessibleButton::button() const {
    return static_cast<QAbstractButton*>(widget());
}

// Only the check box and radio button roles make a button checkable here; the widget's own
// checkable flag is not consulted.
bool AccessibleButton::isCheckable() const {
    const forms::AccessibleRole role = unitRole();
    return role == forms::AccessibleRole::CheckBox || role == forms::AccessibleRole::RadioButton;
}

QAccessible::State AccessibleButton::state() const {
    QAccessible::State state = AccessibleControl::state();
    state.pressed = button()->isDown();
    if (isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    return state;
}

QStringList AccessibleButton::actionNames() const {
    QStringList names;
    // A disabled button offers only the inherited actions. An enabled one lists press first, then
    // toggle when it is checkable, ahead of the inherited ones.
    if (button()->isEnabled()) {
        names << pressAction();
        if (isCheckable())
            names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName) {
    // Every action is ignored while the button is disabled, inherited ones included, and press and
    // toggle both lead to the same click.
    if (!button()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace toolkit::qt
