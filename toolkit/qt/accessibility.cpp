#include "toolkit/qt/accessibility.h"

#include "toolkit/qt/accessible_control.h"
#include "toolkit/qt/accessible_edit_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <string_view>

namespace toolkit::qt {

namespace {

bool isToolkitClass(const QObject& object) {
    return std::string_view(object.metaObject()->className()).starts_with("toolkit::qt::");
}

// Asked with each class name from the most derived one up; the toolkit answers for its own classes
// at the first, so that Qt's interfaces for the classes beneath never decide.
QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType() || !isToolkitClass(*object))
        return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return new AccessibleButton(button);
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return new AccessibleEditBox(edit);
    return new AccessibleControl(static_cast<QWidget*>(object));
}

} // namespace

void installAccessibleControls() {
    QAccessible::installFactory(accessibleFor);
}

} // namespace toolkit::qt
