// How long the options window's edit box takes to take a long paste, and to answer the keys and the
// repaint that follow it, and how often it repaints while idle with the focus. Prints its figures;
// run it by hand (QT_QPA_PLATFORM=offscreen works).
#include "app/shell.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "forms/windows.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// Counts the repaints of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double millisecondsOf(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    auto backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    toolkit::qt::QtBackend* qt = backend.get();
    app::Shell shell(std::move(backend), forms::programWindows());
    if (!shell.initToolkit() || !shell.loadStartWindow(forms::StartWindowRef.window) ||
        !forms::LoadWindow(forms::OptionsWindowRef))
        return 1;
    toolkit::qt::Window* window = qt->window(forms::OptionsWindowRef.window);
    auto* edit = qobject_cast<QLineEdit*>(window->control(std::string_view("编辑框1")));
    if (edit == nullptr || !QTest::qWaitForWindowActive(window))
        return 1;
    edit->setFocus();

    for (const int length : {1000, 10000, 100000, 1000000}) {
        edit->clear();
        QGuiApplication::clipboard()->setText(QString(length, QChar(0x4eba)));
        const double paste = millisecondsOf([&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
        const double key = millisecondsOf([&] { QTest::keyClick(edit, Qt::Key_A); });
        const double home = millisecondsOf([&] { QTest::keyClick(edit, Qt::Key_Home); });
        const double end = millisecondsOf([&] { QTest::keyClick(edit, Qt::Key_End); });
        const double paint = millisecondsOf([&] { edit->grab(); });
        // What one blink of the caret costs while the box just holds the text: it repaints the caret.
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(edit, Qt::Key_Right);
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-1, -1, 1, 1);
        const double tenBlinks = millisecondsOf([&] {
            for (int i = 0; i < 10; ++i)
                edit->repaint(caret);
        });
        const double blink = tenBlinks / 10;
        // How often the box repaints in two seconds while it only holds the text and the focus.
        PaintCounter counter;
        edit->installEventFilter(&counter);
        QTest::qWait(2000);
        edit->removeEventFilter(&counter);
        std::printf("%8d chars: paste %8.2f ms, key %7.2f ms, Home %7.2f ms, End %7.2f ms, repaint %7.2f ms, "
                    "caret blink %7.3f ms, %d idle repaints in 2 s\n",
                    static_cast<int>(edit->text().size()), paste, key, home, end, paint, blink,
                    counter.paints);
    }
    window->close();
    qt->window(forms::StartWindowRef.window)->close();
    return 0;
}
