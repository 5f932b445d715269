// The edit boxes' text input path under a seeded stream of hostile text: pastes, input-method strings
// (with and without a preedit), keys, and the changes a screen reader makes through the accessible
// interface at any offset, in and out of range. Pieces are lone surrogates, joiners and direction marks,
// combining marks, NUL and line breaks, CJK, emoji and long runs. After every step the box's text, caret
// and selection agree with each other and with what a screen reader reads; an input-method string with
// nothing to refuse lands exactly at the caret. QV_TEXT_SEED replays a run; the seed is printed.
#include "app/shell.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "forms/windows.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>
#include <random>

namespace {

constexpr int Steps = 600;
// Longer texts only slow the run: each step's checks and edits measure the whole text.
constexpr qsizetype LongestText = 1000;
constexpr std::uint32_t DefaultSeed = 20261213;

std::uint32_t textSeed() {
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariable("QV_TEXT_SEED").toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

// randomText draws up to four of these with repetition, so the empty last entry adds nothing and
// the 200-character run lets a text grow past LongestText after a few pastes.
const std::array<QString, 16> Pieces{
    QStringLiteral("abc"),
    QString::fromUtf16(u"直播人气"),
    QString(QChar(0xD800)),                                      // a high surrogate alone
    QString(QChar(0xDC00)),                                      // a low surrogate alone
    QString::fromUtf16(u"\U0001F600\U0001F468\u200D\U0001F469"), // emoji, a joined family
    QString::fromUtf16(u"\u202Eevil\u202C"),                     // right-to-left override
    QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD"),             // Hebrew
    QString::fromUtf16(u"e\u0301\u0301\u0301"),                  // stacked combining marks
    QString(QChar(0)),
    QStringLiteral("\n\r\t"),
    QString::fromUtf16(u"\uFEFF\u200B\u00AD"), // invisible characters
    QString::fromUtf16(u"\uFFFD\uFFFF"),
    QString(200, QChar(0x4eba)),
    QStringLiteral("W"),
    QString::fromUtf16(u"\u0E01\u0E33"), // Thai with a spacing vowel
    QString(),
};

// Flags control characters such as NUL, tab and line breaks, either surrogate half (so a
// well-formed emoji pair counts too) and U+FFFE or U+FFFF; for such text the caller skips its
// exact-insertion check.
bool hasControl(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.isSurrogate() || c.unicode() >= 0xFFFE)
            return true;
    return false;
}

} // namespace

class EditBoxTextTest : public QObject {
    Q_OBJECT
private slots:
    void hostileTextKeepsTheBoxConsistent();

private:
    QString randomText();
    void step(QLineEdit* edit);
    void typeThroughTheInputMethod(QLineEdit* edit, const QString& text, bool withPreedit);
    void changeThroughTheReader(QLineEdit* edit);
    void checkConsistent(QLineEdit* edit);

    std::mt19937 m_random{textSeed()};
};

// Zero to four pieces, so the result may be empty; draws 0 and 13, for example, give "abcW".
QString EditBoxTextTest::randomText() {
    QString text;
    const int pieces = std::uniform_int_distribution<int>(0, 4)(m_random);
    for (int i = 0; i < pieces; ++i)
        text += Pieces[std::uniform_int_distribution<std::size_t>(0, Pieces.size() - 1)(m_random)];
    return text;
}

// The text and caret are read after the optional preedit, so the check expects the commit to land
// at the caret without the preedit remaining in text().
void EditBoxTextTest::typeThroughTheInputMethod(QLineEdit* edit, const QString& text, bool withPreedit) {
    if (withPreedit) {
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(edit, &preedit);
    }
    const QString before = edit->text();
    const int caret = edit->cursorPosition();
    // A selection would be replaced by the commit, so only input with no selection and nothing
    // hasControl flags is checked exactly: "ab" with caret 1 and "W" must become "aWb".
    const bool plain = !edit->hasSelectedText() && !hasControl(text);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
    if (plain)
        QCOMPARE(edit->text(), before.left(caret) + text + before.mid(caret));
}

// Offsets run from -3 to length+3, so the accessible interface also gets positions outside the
// text, and from may exceed to.
void EditBoxTextTest::changeThroughTheReader(QLineEdit* edit) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(reader != nullptr);
    QAccessibleEditableTextInterface* editable = reader->editableTextInterface();
    QAccessibleTextInterface* readable = reader->textInterface();
    QVERIFY(editable != nullptr && readable != nullptr);
    const int length = static_cast<int>(edit->text().size());
    std::uniform_int_distribution<int> offset(-3, length + 3);
    const int from = offset(m_random);
    const int to = offset(m_random);
    switch (std::uniform_int_distribution<int>(0, 4)(m_random)) {
    case 0: editable->insertText(from, randomText()); break;
    case 1: editable->deleteText(from, to); break;
    case 2: editable->replaceText(from, to, randomText()); break;
    case 3: readable->setSelection(0, from, to); break;
    default: {
        int start = 0;
        int end = 0;
        // A uniform int over the range from CharBoundary to NoBoundary, cast back to the enum.
        const auto boundary = static_cast<QAccessible::TextBoundaryType>(
            std::uniform_int_distribution<int>(QAccessible::CharBoundary, QAccessible::NoBoundary)(m_random));
        const QString at = readable->textAtOffset(from, boundary, &start, &end);
        // An empty answer has no range to check; a non-empty one must lie within the text and read
        // the same through text().
        if (!at.isEmpty()) {
            QVERIFY2(0 <= start && start <= end && end <= length,
                     qPrintable(QString("%1..%2").arg(start).arg(end)));
            QCOMPARE(at, readable->text(start, end));
        }
        // Its rectangle is unused; the call only has to cope with any offset.
        readable->characterRect(from);
        break;
    }
    }
}

// Outcomes 4 and 5 both go to the reader, so about a third of the steps come through the
// accessible interface.
void EditBoxTextTest::step(QLineEdit* edit) {
    switch (std::uniform_int_distribution<int>(0, 5)(m_random)) {
    case 0:
        QGuiApplication::clipboard()->setText(randomText());
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case 1: typeThroughTheInputMethod(edit, randomText(), std::bernoulli_distribution(0.3)(m_random)); break;
    case 2: {
        static constexpr std::array<Qt::Key, 8> Keys{Qt::Key_Home,  Qt::Key_End,       Qt::Key_Left,
                                                     Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete,
                                                     Qt::Key_Up,    Qt::Key_Down};
        const Qt::Key key = Keys[std::uniform_int_distribution<std::size_t>(0, Keys.size() - 1)(m_random)];
        // Shift on about 30% of the keys builds selections that later pastes, commits and reader
        // calls act on.
        QTest::keyClick(edit, key,
                        std::bernoulli_distribution(0.3)(m_random) ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    // Undo plays the box's own history back over the text that the other steps left.
    case 3: QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); break;
    default: changeThroughTheReader(edit); break;
    }
}

// Caret and selection must lie within the text, and the accessible value, length and caret must
// match the widget's own.
void EditBoxTextTest::checkConsistent(QLineEdit* edit) {
    const int length = static_cast<int>(edit->text().size());
    QVERIFY(0 <= edit->cursorPosition() && edit->cursorPosition() <= length);
    if (edit->hasSelectedText()) {
        QVERIFY(0 <= edit->selectionStart() && edit->selectionEnd() <= length);
        QCOMPARE(edit->selectedText(),
                 edit->text().mid(edit->selectionStart(), edit->selectionEnd() - edit->selectionStart()));
    }
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(edit);
    QCOMPARE(reader->text(QAccessible::Value), edit->text());
    QCOMPARE(reader->textInterface()->characterCount(), length);
    QCOMPARE(reader->textInterface()->cursorPosition(), edit->cursorPosition());
}

void EditBoxTextTest::hostileTextKeepsTheBoxConsistent() {
    qInfo("seed %u (QV_TEXT_SEED replays it)", textSeed());
    auto backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    toolkit::qt::QtBackend* qt = backend.get();
    app::Shell shell(std::move(backend), forms::programWindows());
    QVERIFY(shell.initToolkit());
    QVERIFY(shell.loadStartWindow(forms::StartWindowRef.window));
    // The options window is loaded after the start window; both are closed at the end.
    QVERIFY(forms::LoadWindow(forms::OptionsWindowRef));
    toolkit::qt::Window* window = qt->window(forms::OptionsWindowRef.window);
    // Waiting for activation lets setFocus and the key clicks reach the boxes.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const std::array<QLineEdit*, 2> edits{
        qobject_cast<QLineEdit*>(window->control(std::string_view("编辑框1"))),
        qobject_cast<QLineEdit*>(window->control(std::string_view("编辑框2")))};
    QVERIFY(edits[0] != nullptr && edits[1] != nullptr);

    for (int i = 0; i < Steps; ++i) {
        // The box is drawn anew each step, so the focus moves between the two boxes.
        QLineEdit* edit = edits[std::uniform_int_distribution<std::size_t>(0, 1)(m_random)];
        edit->setFocus(Qt::OtherFocusReason);
        // A box whose text is over LongestText starts empty again, so a step costs at most about a
        // thousand characters plus what it adds.
        if (edit->text().size() > LongestText)
            edit->clear();
        step(edit);
        // A failed QVERIFY inside a helper returns only from that helper, so the loop checks here
        // and stops with the step number, which together with the seed replays the failure.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("at step %1").arg(i)));
        checkConsistent(edit);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("at step %1").arg(i)));
    }
    window->close();
    qt->window(forms::StartWindowRef.window)->close();
    // QTRY_VERIFY runs the event loop until the close has taken effect.
    QTRY_VERIFY(!window->isVisible());
}

QTEST_MAIN(EditBoxTextTest)
#include "test_edit_box_text.moc"
