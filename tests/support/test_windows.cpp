/*
 * Helpers that search the application's top-level widgets for toolkit windows and message boxes,
 * grab a widget's pixels, and let the event loop drain.
 */
#include "test_windows.h"

#include "toolkit/qt/window.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace qv_test {

QList<toolkit::qt::Window*> liveWindows() {
    QList<toolkit::qt::Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<toolkit::qt::Window*>(widget))
            windows.append(window);
    return windows;
}

QMessageBox* openMessageBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return box;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

bool handledPostedEvents() {
    // Shared, since a call that is never reached must not outlive what it writes to.
    auto reached = std::make_shared<bool>(false);
    // A queued call runs after every event posted before it, so once it has set the flag those
    // events are handled; qWaitFor spins the event loop and returns false if its timeout comes
    // first.
    QMetaObject::invokeMethod(
        qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([reached] { return *reached; });
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace qv_test
