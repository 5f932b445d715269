// The program's windows on a real Wayland compositor, where Qt draws the window frame itself and the
// frame's maximize box cannot be taken away: maximizing either window leaves it at its own size, keeps
// what the user typed and ticked, and never costs the program its connection; Esc still closes both.
#include "app/shell.h"
#include "forms/windows.h"
#include "options_cycle.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

constexpr forms::WindowId StartWindowId = 0x52010001;
constexpr forms::WindowId OptionsWindowId = 0x52010008;

bool isShown(const toolkit::qt::Window* window) {
    return window != nullptr && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

// What the frame's maximize box does: it asks the window's platform window to be maximized.
void maximizeFromFrame(toolkit::qt::Window& window) {
    window.windowHandle()->setWindowStates(window.windowHandle()->windowStates() | Qt::WindowMaximized);
}

bool backToItsOwnSize(const toolkit::qt::Window& window, QSize size) {
    return !(window.windowHandle()->windowStates() & Qt::WindowMaximized) && window.size() == size;
}

// Counts the paints a widget has been through.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int m_paints = 0;
};

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT
private slots:
    void runsOnWayland();
    void maximizingLosesNothing();
};

void WaylandTest::runsOnWayland() {
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
}

void WaylandTest::maximizingLosesNothing() {
    auto owned = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    toolkit::qt::QtBackend* backend = owned.get();
    backend->setSoundPlayer(nullptr);
    app::Shell shell(std::move(owned), forms::programWindows());
    QVERIFY(shell.initToolkit());
    QVERIFY(shell.loadStartWindow(StartWindowId));
    toolkit::qt::Window* start = backend->window(StartWindowId);
    QVERIFY(waitUntil([&] { return isShown(start); }, 20000));
    QVERIFY2(!start->windowHandle()->frameMargins().isNull(), "Qt draws no frame on this compositor");

    QTest::mouseClick(start->control("超级按钮1"), Qt::LeftButton, {}, QPoint(44, 16));
    toolkit::qt::Window* options = backend->window(OptionsWindowId);
    QVERIFY(waitUntil([&] { return isShown(options); }, 20000));
    auto* account = qobject_cast<QLineEdit*>(options->control("编辑框1"));
    auto* audience = qobject_cast<QAbstractButton*>(options->control("选择框1"));
    QVERIFY(account != nullptr && audience != nullptr);
    QTest::keyClicks(account, QStringLiteral("abc"));
    QTest::mouseClick(audience, Qt::LeftButton, {}, QPoint(8, 12));
    QVERIFY(audience->isChecked());

    for (toolkit::qt::Window* window : {options, start}) {
        QVERIFY(waitUntil([&] { return window->size() == window->minimumSize(); }, 20000));
        const QSize size = window->size();
        QVERIFY(window->maximumSize() == size);
        const PaintCounter counter(*window);
        maximizeFromFrame(*window);
        // A window paints again soon after (a caret blinks, the pointer moves): each paint shows the
        // compositor the window's size, which must then agree with the state it last confirmed. Qt
        // paints again only once the compositor has shown the last frame, so the paints are awaited.
        for (int paint = 1; paint <= 10; ++paint) {
            window->update();
            QVERIFY(waitUntil([&] { return counter.paints() >= paint; }, 20000));
        }
        QVERIFY(waitUntil([&] { return backToItsOwnSize(*window, size); }, 20000));
    }
    QCOMPARE(account->text(), QStringLiteral("abc"));
    QVERIFY(audience->isChecked());

    QTest::keyClick(account, Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return !shell.isOpen(OptionsWindowId); }, 20000));
    QTest::keyClick(start->control("超级按钮1"), Qt::Key_Escape);
    QVERIFY(waitUntil([&] { return !shell.isOpen(StartWindowId); }, 20000));
}

QTEST_MAIN(WaylandTest)
#include "test_wayland.moc"
