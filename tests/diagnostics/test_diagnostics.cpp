/*
 * Tests lastWordsAfter, which takes a Qt message's type, its text and the program's stage, and
 * returns either a sentence to leave the user or nothing when the program carries on. The data
 * function lists the cases as a Row array and turns each into a named data row. The test function
 * compares the result. The rows show which messages matter only during start-up, which matter at
 * both stages, and how the sentence depends on the stage.
 */
#include "toolkit/qt/diagnostics.h"

#include <QTest>

using toolkit::qt::lastWordsAfter;
using toolkit::qt::Stage;

// Needed so Stage can be a QTest column type and carried through QFETCH.
Q_DECLARE_METATYPE(Stage)

class DiagnosticsTest : public QObject {
    Q_OBJECT
private slots:
    void lastWords_data();
    void lastWords();
};

void DiagnosticsTest::lastWords_data() {
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<QString>("words"); // empty: the program carries on

    const QString threads = "图形界面无法启动：系统无法再创建线程（进程数或内存已到上限）。";
    const QString connection = "图形界面无法启动：与显示服务器的连接中断（显示服务器已退出，或内存不足）。";
    const QString memory = "内存不足，程序无法继续运行。";
    const QString keymapAtStart = "图形界面无法启动：无法读取键盘布局（内存不足，或显示服务器出错）。";
    const QString keymapLater = "无法读取键盘布局（内存不足，或显示服务器出错），程序无法继续运行。";
    const QString platform =
        "图形界面无法启动：无法初始化显示平台（平台不存在、显示服务器已不可用或内存不足）。";

    // Message is a plain UTF-8 literal, converted when the row is added; an empty words, written
    // as {}, means no last words are expected.
    struct Row {
        const char* name;
        QtMsgType type;
        const char* message;
        Stage stage;
        QString words;
    };
    // The keymap rows show that the same failure is worded differently at start-up and while
    // running. The fatal rows show that only a fatal message's first line is kept, after the
    // start-up prefix.
    const Row rows[] = {
        {"an everyday warning",
         QtWarningMsg,
         "QStandardPaths: XDG_RUNTIME_DIR not set",
         Stage::StartingUp,
         {}},
        {"no thread while starting", QtWarningMsg,
         "QThread::start: Thread creation error (Resource temporarily unavailable)", Stage::StartingUp,
         threads},
        // Afterwards only a thread of the program's own may be refused (the click sound's), and it
        // copes without one.
        {"no thread later",
         QtWarningMsg,
         "QThread::start: Thread creation error (Resource temporarily unavailable)",
         Stage::Running,
         {}},
        {"connection broken while starting", QtWarningMsg,
         "The X11 connection broke (error 3). Did the X11 server die?", Stage::StartingUp, connection},
        // Qt ends the process itself then.
        {"connection broken later",
         QtWarningMsg,
         "The X11 connection broke (error 1). Did the X11 server die?",
         Stage::Running,
         {}},
        {"no memory for a window's picture", QtWarningMsg, "QImage: out of memory, returning null image",
         Stage::Running, memory},
        {"nothing to paint with while starting", QtWarningMsg,
         "QPainter::begin: Paint device returned engine == 0, type: 1", Stage::StartingUp, memory},
        {"nothing to paint with later", QtWarningMsg,
         "QPainter::begin: Paint device returned engine == 0, type: 1", Stage::Running, memory},
        {"no keymap while starting", QtWarningMsg, "failed to compile a keymap", Stage::StartingUp,
         keymapAtStart},
        {"no keymap later", QtWarningMsg, "failed to compile a keymap", Stage::Running, keymapLater},
        {"no keyboard state later", QtWarningMsg, "failed to create XKB state", Stage::Running, keymapLater},
        {"no keyboard context while starting", QtWarningMsg, "failed to create XKB context",
         Stage::StartingUp, keymapAtStart},
        // Only Qt's own words at the start of its message count.
        {"the words inside another message",
         QtWarningMsg,
         "a note: failed to compile a keymap",
         Stage::Running,
         {}},
        {"no platform", QtFatalMsg,
         "This application failed to start because no Qt platform plugin could be initialized. "
         "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: xcb.",
         Stage::StartingUp, platform},
        {"another fatal message, first line only", QtFatalMsg,
         "QWidget: Must construct a QApplication first.\nmore advice", Stage::Running,
         "图形界面无法启动：QWidget: Must construct a QApplication first."},
        {"a critical message", QtCriticalMsg, "QSocketNotifier: Invalid socket", Stage::Running, {}},
    };
    // Each Row becomes one data row named by its name, with its columns in the order declared
    // above.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.type << QString::fromUtf8(row.message) << row.stage << row.words;
}

void DiagnosticsTest::lastWords() {
    QFETCH(QtMsgType, type);
    QFETCH(QString, message);
    QFETCH(Stage, stage);
    QFETCH(QString, words);

    const std::optional<std::string> said = lastWordsAfter(type, message, stage);
    if (words.isEmpty()) {
        // On failure, prints the sentence that was said unexpectedly; c_str is called only when a
        // value is present.
        QVERIFY2(!said, said ? said->c_str() : "");
        return;
    }
    QVERIFY(said);
    // fromStdString reads the bytes as UTF-8, which the Chinese expected text needs to compare
    // equal.
    QCOMPARE(QString::fromStdString(*said), words);
}

// Runs with a core application only, since lastWordsAfter needs no display.
QTEST_GUILESS_MAIN(DiagnosticsTest)
#include "test_diagnostics.moc"
