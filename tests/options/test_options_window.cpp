// The options window as the shell builds it, with real widgets on the offscreen platform: its frame and
// place, where every control lies and how it is stacked and drawn, the focus cycle, the radio set, the
// check boxes, the window's keys, the edit boxes, the login notice and the start button that opens it.
#include "app/shell.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "forms/windows.h"
#include "options_table.h"
#include "test_windows.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"
#include "window_frame.h"

using qv_test::grabbed;
using qv_test::liveWindows;
using qv_test::openMessageBox;

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace {

// Window ids under which the shell and the backend find the two windows; OptionsWindowId is the id
// the registry uses for the options window.
constexpr forms::WindowId StartWindowId = 0x52010001;
constexpr forms::WindowId OptionsWindowId = 0x52010008;
// Unit index of the start window's control that opens the options window; clickStartButton clicks
// it.
constexpr std::size_t StartButtonUnit = 2;
// The stored outer size of the options window. The client size the tests expect is derived from it
// by qv_test::expectedClientSize.
const QSize OuterSize(406, 420);

// The focus order, starting from 按钮2, which has the focus on opening. Tab follows it and Shift+Tab
// reverses it, wrapping at both ends. A control missing from this list must take no focus at all,
// which controlsLieWhereStored checks.
const QStringList TabCycle{"按钮2",   "编辑框1", "选择框1", "选择框2", "单选框5",
                           "单选框6", "选择框3", "选择框4", "选择框5", "编辑框2",
                           "单选框1", "单选框2", "单选框3", "单选框4", "选择框6"};
const QStringList Radios{"单选框1", "单选框2", "单选框3", "单选框4", "单选框5", "单选框6"};
const QStringList CheckBoxes{"选择框1", "选择框2", "选择框3", "选择框4", "选择框5", "选择框6"};

// The login notice's exact text. Its two line breaks make three lines, and each line must be shown
// whole.
const QString NoticeText = QString::fromUtf8(
    "本程序不连接任何服务，不登录任何账号，\n也不会改变任何直播或作品的人气、粉丝、评论等数据。"
    "\n您在此填写的内容不会被读取，也不会被发送到任何地方。");

// The clicks the options window raised, by unit name, as the shell heard them.
QStringList s_clicked;
// Counts the created events raised for the copy made by withCreatedCounted; init resets it to 0.
int s_created = 0;

void countCreated() {
    ++s_created;
}

// The shell raises the created event itself: the options window with that event counted (its handler
// does nothing).
forms::WindowDescription withCreatedCounted() {
    // The whole description is copied and only unit 0's bindings are replaced, so the shared
    // OptionsWindow keeps its own handler. The copy must outlive the shell that is given a pointer
    // to it.
    forms::WindowDescription copy = forms::OptionsWindow;
    copy.units[0].bindings = {{forms::event::Created, countCreated}};
    return copy;
}

// Between the Qt backend and the shell: notes each click in the options window on its way to the
// program's own handlers, which still run.
class RecordingSink final : public toolkit::EventSink {
public:
    // Set by RecordingBackend::build before any window is built, because both forwarding methods
    // use it.
    toolkit::EventSink* shell = nullptr;

    void deliver(forms::WindowId window, forms::UnitId unit, std::int32_t event,
                 std::span<const std::int32_t> args) override {
        // Only clicks in the options window are noted. The note is taken before forwarding, so it
        // is in s_clicked even when the handler opens something.
        if (window == OptionsWindowId && event == forms::event::Clicked)
            noteClick(unit);
        // Every event, noted or not, is forwarded unchanged, so the program's handlers still run.
        shell->deliver(window, unit, event, args);
    }
    void windowDestroyed(forms::WindowId window) override { shell->windowDestroyed(window); }

private:
    static void noteClick(forms::UnitId unit) {
        // Maps the unit id back to its name through the stored description; an id the window does
        // not hold is not noted.
        if (const std::optional<std::size_t> index = forms::OptionsWindow.indexOf(unit))
            s_clicked.append(QString::fromStdString(forms::OptionsWindow.units[*index].name));
    }
};

// The Qt backend, with every window it builds reporting through a RecordingSink.
class RecordingBackend final : public toolkit::Backend {
public:
    // The real backend. Tests reach its windows through m_backend, which points here.
    toolkit::qt::QtBackend qt{"quorvane"};

    toolkit::LiveWindow* build(const forms::WindowDescription& window, toolkit::EventSink& sink) override {
        // Each build points the recording sink at the sink it was given. All windows report
        // through the one m_sink.
        m_sink.shell = &sink;
        return qt.build(window, m_sink);
    }
    int runMessageLoop() override { return qt.runMessageLoop(); }
    void postQuit(int code) override { qt.postQuit(code); }
    void showFatalError(std::string_view message) override { qt.showFatalError(message); }
    // Notices pass straight through, and the modal watcher records them when they appear.
    void showNotice(forms::WindowId owner, const forms::GbkText& title, const forms::GbkText& text) override {
        qt.showNotice(owner, title, text);
    }
    void release() override { qt.release(); }

private:
    RecordingSink m_sink;
};

// A message box that was open, as it looked.
struct Notice {
    QString title;
    QString text;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    // Counts every button of the box, not only the standard ones, so a custom button would show up
    // here.
    qsizetype buttonCount = 0;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The number of lines the text takes as laid out, computed by shownLines.
    int shownLines = 0;
};
// Filled by recordAndCloseModals in the order the boxes appeared and cleared by init.
QList<Notice> s_notices;
// Menu item texts in order: a separator is "-" and a disabled item ends in " (off)".
QStringList s_menuItems;

// How many lines the message box's text takes where it is shown: more than its own lines where the box
// wraps one of them.
int shownLines(const QMessageBox& box) {
    // The box's text label is found by Qt's internal object name. Without it the function returns
    // 0, which fails any comparison of line counts.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return 0;
    const QFontMetrics metrics = label->fontMetrics();
    // Laid out at the label's content width with a height of 100000, so only the width can make a
    // line wrap.
    const QRect text = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                            Qt::TextWordWrap, label->text());
    // Rounded height over line spacing; for example, a text 51 pixels high with a line spacing of
    // 17 counts as 3 lines.
    return qRound(double(text.height()) / metrics.lineSpacing());
}

// Records and closes any message box or popup menu that opens, so that a test sees what was shown
// and a fault that opens one cannot hang the test inside its modal loop.
void recordAndCloseModals() {
    // Runs every 5 ms while a test runs (started in init). The box is recorded before done(Ok)
    // closes it, which ends its modal loop.
    if (QMessageBox* box = openMessageBox()) {
        s_notices.append({box->windowTitle(), box->text(), box->parentWidget(), box->windowModality(),
                          box->buttons().size(), box->standardButtons(), box->icon(), shownLines(*box)});
        box->done(QMessageBox::Ok);
    }
    // A popup menu's items are recorded and the menu is closed, so a context menu's own loop
    // returns.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* action : menu->actions())
            s_menuItems.append(action->isSeparator()
                                   ? QString("-")
                                   : action->text() + (action->isEnabled() ? "" : " (off)"));
        menu->close();
    }
}

QSize expectedClientSize() {
    return qv_test::expectedClientSize(OuterSize);
}

// Where the caret is drawn, in the edit box's own coordinates. The edit box scrolls its view as it
// paints, so it is painted first.
QRect caretRect(QLineEdit* edit) {
    // Painting offscreen updates the edit box's scroll before the caret rectangle is asked for.
    edit->grab();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

bool isDark(QRgb c) {
    // Dark means a gray level below 100 of 255, which counts text pixels and leaves the button
    // face out.
    return qGray(c) < 100;
}

// The bounding box of the dark (text) pixels of an image inside `area`.
QRect darkPixels(const QImage& image, const QRect& area) {
    // Built from 1x1 rectangles united together, so it stays empty when the clipped area has no
    // dark pixel.
    QRect box;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isDark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

int countDark(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isDark(image.pixel(x, y)) ? 1 : 0;
    return n;
}

QRgb buttonFace() {
    // The Active palette's button colour, which is what a filled control or window background
    // shows while its window is active.
    return QApplication::palette().color(QPalette::Active, QPalette::Button).rgb();
}

// Everything the user can change in the form, and where the focus is.
struct FormState {
    QStringList edits;
    QList<bool> checks;
    QWidget* focus = nullptr;
    // The defaulted comparison includes the focus, so tests that expect the focus to move copy the
    // old focus into the new state first.
    bool operator==(const FormState&) const = default;

    // Printed when states differ: each edit as text@cursor/selection, each check as x or ., then
    // the focus widget's class.
    QString describe() const {
        QStringList marks;
        for (bool c : checks)
            marks << (c ? "x" : ".");
        return edits.join('|') + " checks " + marks.join("") + " focus " +
               (focus ? focus->metaObject()->className() : "none");
    }
};

FormState stateOf(const toolkit::qt::Window* window) {
    FormState state;
    // Starts at 1 to skip the window unit. Labels and group boxes add nothing. Every other button
    // adds its checked state, including the login button, which is never checked. An edit holding
    // 12345 with the caret at the end and no selection reads "12345@5/".
    for (std::size_t i = 1; i < window->description().units.size(); ++i) {
        QWidget* widget = window->control(i);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            state.edits << QString("%1@%2/%3")
                               .arg(edit->text())
                               .arg(edit->cursorPosition())
                               .arg(edit->selectedText());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            state.checks << button->isChecked();
    }
    // Taken from the application, so focus leaving the window also counts as a change.
    state.focus = QApplication::focusWidget();
    return state;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the focused widget, or to the active window when nothing has the focus, so they
    // take the path a real key press takes.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

QStringList checkedRadios(const toolkit::qt::Window* window) {
    // Names come out in the order of Radios. Each name must be a button, because the cast result
    // is used without a check.
    QStringList checked;
    for (const QString& name : Radios)
        if (qobject_cast<QAbstractButton*>(window->control(name.toStdString()))->isChecked())
            checked << name;
    return checked;
}

QStringList checkedBoxes(const toolkit::qt::Window* window) {
    // Check boxes are listed in the order of CheckBoxes, and each must be a button for the same
    // reason.
    QStringList checked;
    for (const QString& name : CheckBoxes)
        if (qobject_cast<QAbstractButton*>(window->control(name.toStdString()))->isChecked())
            checked << name;
    return checked;
}

} // namespace

// Each test opens a fresh shell through open() or builds one itself, and cleanup tears it down.
// The modal watcher runs for the whole test, so no box or menu can block it.
class OptionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsFixedSizeCentredAndFramed();
    void windowHasTitleIconAndItsOwnPlace();
    void controlsLieWhereStored_data();
    void controlsLieWhereStored();
    void controlsAreStackedInListOrder_data();
    void controlsAreStackedInListOrder();
    void overlappingControlsAreDrawnOverTheGroupBoxes_data();
    void overlappingControlsAreDrawnOverTheGroupBoxes();
    void groupBoxesAreEtchedFramesFilledWithTheButtonFace_data();
    void groupBoxesAreEtchedFramesFilledWithTheButtonFace();
    void checkMarksLieLeftOfCentredText_data();
    void checkMarksLieLeftOfCentredText();
    void labelsAreOneCentredLine_data();
    void labelsAreOneCentredLine();
    void loginButtonIsBoldTwentyPixelsAndNoDefaultButton();

    void focusStartsOnTheLoginButton();
    void tabMovesThroughTheFocusOrder_data();
    void tabMovesThroughTheFocusOrder();
    void wholeCycleIgnoresQtsFocusChain();
    void arrowsMoveThroughTheRadioSet_data();
    void arrowsMoveThroughTheRadioSet();
    void arrowsOnOtherControlsMoveNothing_data();
    void arrowsOnOtherControlsMoveNothing();
    void mouseChecksOneOfSix_data();
    void mouseChecksOneOfSix();
    void checkBoxesToggleOnTheirOwn_data();
    void checkBoxesToggleOnTheirOwn();
    void escClosesFromEveryControl_data();
    void escClosesFromEveryControl();
    void enterChangesNothing_data();
    void enterChangesNothing();
    void altWithLetterOrDigitSelectsNothing_data();
    void altWithLetterOrDigitSelectsNothing();
    void reopeningShowsTheStoredEmptyForm();
    void handlersThatDoNothingChangeNothing();

    void editBoxesStartEmptyBlackOnWhite();
    void editBoxesTakeTextOfAnyLengthAndScroll();
    void longTextHoldsTheCaretStill();
    void tabIntoAnEditBoxSelectsNothing();
    void selectionIsHiddenWhileUnfocused();
    void upAndDownMoveTheCaretSideways();
    void editBoxMenuIsInChinese();

    void loginButtonShowsTheNotice_data();
    void loginButtonShowsTheNotice();
    void startButtonTwiceLeavesOneOptionsWindow();
    void startButtonRestoresAMinimizedOptionsWindow();
    void closingTheStartWindowKeepsTheOptionsWindow();

private:
    // A shell with the start window open and active, then the options window opened as the start
    // button opens it and waited for until it is active with its frame settled.
    toolkit::qt::Window* open(const forms::WindowDescription* options = &forms::OptionsWindow);
    // Opens the options window the way the program asks for it and returns null if it is not
    // loaded, not built or never becomes active. A client size that does not settle only warns;
    // tests that depend on the size check it themselves.
    toolkit::qt::Window* load();
    // The name must be one of the window's units; a missing one gives null, which callers verify
    // or use at once.
    QWidget* control(const QString& name) const { return m_window->control(name.toStdString()); }
    QAbstractButton* button(const QString& name) const {
        return qobject_cast<QAbstractButton*>(control(name));
    }
    QLineEdit* edit(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }
    // Reports whether the focus actually landed, so callers can verify it before pressing keys.
    bool focusOn(const QString& name) const;
    void clickStartButton() const;
    void fillIn();

    // The shell owns the backend and its windows; m_backend and m_window only borrow from it and
    // are cleared before or when it is reset.
    std::unique_ptr<app::Shell> m_shell;
    toolkit::qt::QtBackend* m_backend = nullptr;
    toolkit::qt::Window* m_window = nullptr;
    // Polls for modal boxes and popup menus; it is connected once in initTestCase and started and
    // stopped around each test.
    QTimer m_watcher;
};

void OptionsWindowTest::initTestCase() {
    // Connected once, so starting and stopping the timer per test never adds a second connection.
    connect(&m_watcher, &QTimer::timeout, this, recordAndCloseModals);
}

void OptionsWindowTest::init() {
    // Recorded clicks, created events, notices and menu items are cleared, so each test sees only
    // its own.
    s_clicked.clear();
    s_created = 0;
    s_notices.clear();
    s_menuItems.clear();
    m_watcher.start(5);
}

void OptionsWindowTest::cleanup() {
    // Stopped first, so nothing is recorded while the windows are torn down.
    m_watcher.stop();
    // The borrowed pointers are dropped before reset destroys what they point to.
    m_window = nullptr;
    m_shell.reset();
    m_backend = nullptr;
    // The last window's destruction posts a quit request; take it here so that it cannot end a later loop.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // Runs until the single-shot exit above; a quit posted by the windows' destruction is taken in
    // this same loop.
    QApplication::exec();
    // No window may outlive the shell.
    QVERIFY(liveWindows().isEmpty());
}

toolkit::qt::Window* OptionsWindowTest::open(const forms::WindowDescription* options) {
    auto backend = std::make_unique<RecordingBackend>();
    // The inner Qt backend's address is kept before ownership of the recording backend moves into
    // the shell.
    m_backend = &backend->qt;
    // The shell gets only the start window and the given options description, so a copy from
    // withCreatedCounted is loaded in place of the stored window.
    m_shell = std::make_unique<app::Shell>(
        std::move(backend), std::vector<const forms::WindowDescription*>{&forms::StartWindow, options});
    // The start window must be open and active first, as it is when the program starts.
    if (!m_shell->initToolkit() || !m_shell->loadStartWindow(StartWindowId))
        return nullptr;
    if (!QTest::qWaitForWindowActive(m_backend->window(StartWindowId)))
        return nullptr;
    return load();
}

toolkit::qt::Window* OptionsWindowTest::load() {
    // Asked for by the window's ref, as the program asks for it. A window that is already open is
    // not built again, which startButtonTwiceLeavesOneOptionsWindow relies on.
    if (!forms::LoadWindow(forms::OptionsWindowRef))
        return nullptr;
    m_window = m_backend->window(OptionsWindowId);
    if (m_window == nullptr || !QTest::qWaitForWindowActive(m_window))
        return nullptr;
    // Waits until the frame has settled on the client size derived from OuterSize.
    if (!QTest::qWaitFor([&] { return m_window->size() == expectedClientSize(); }))
        qWarning() << "client size" << m_window->size() << "expected" << expectedClientSize();
    return m_window;
}

bool OptionsWindowTest::focusOn(const QString& name) const {
    QWidget* widget = control(name);
    // OtherFocusReason is used rather than a Tab reason.
    widget->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == widget;
}

void OptionsWindowTest::clickStartButton() const {
    toolkit::qt::Window* start = m_backend->window(StartWindowId);
    QWidget* startButton = start->control(StartButtonUnit);
    // A click at the control's centre raises its click, and the program's handler opens or
    // activates the options window.
    QTest::mouseClick(startButton, Qt::LeftButton, {}, startButton->rect().center());
}

// Some of everything typed, checked and chosen, by the user's own means.
void OptionsWindowTest::fillIn() {
    // Afterwards both edits hold text, 选择框1 and 选择框4 are checked and 单选框2 is the checked radio, so
    // later checks can tell "unchanged" from "empty".
    QTest::keyClicks(edit("编辑框1"), "12345");
    QTest::keyClicks(edit("编辑框2"), "https://example.invalid/post");
    QTest::mouseClick(button("选择框1"), Qt::LeftButton);
    QTest::mouseClick(button("选择框4"), Qt::LeftButton);
    QTest::mouseClick(button("单选框2"), Qt::LeftButton);
}

void OptionsWindowTest::windowIsFixedSizeCentredAndFramed() {
    QVERIFY(open());
    // The helper reports through QTest, so a failure inside it is seen only through
    // currentTestFailed.
    qv_test::verifyFixedCentredTopLevel(*m_window, OuterSize);
    if (QTest::currentTestFailed())
        return;

    // Asked by the platform or by code, the window neither maximizes nor goes full screen: it asks to
    // be restored once the platform has applied the state, which is awaited.
    const QSize client = expectedClientSize();
    // The place is taken first so that the window can be shown not to have moved after refusing
    // both states.
    const QPoint place = m_window->geometry().topLeft();
    m_window->showMaximized();
    QTRY_VERIFY(!m_window->isMaximized());
    QCOMPARE(m_window->size(), client);
    m_window->showFullScreen();
    QTRY_VERIFY(!m_window->isFullScreen());
    QCOMPARE(m_window->size(), client);
    QCOMPARE(m_window->geometry().topLeft(), place);
}

void OptionsWindowTest::windowHasTitleIconAndItsOwnPlace() {
    QVERIFY(open());
    QCOMPARE(m_window->windowTitle(), QString("Quorvane"));
    // The stored icon must provide a 32x32 image.
    QVERIFY(m_window->windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(m_window->isWindow());
    QVERIFY(m_window->parentWidget() == nullptr);
    // Neither window blocks the other.
    QCOMPARE(m_window->windowModality(), Qt::NonModal);
    QVERIFY(m_window->isActiveWindow());
    // The start window stays open and usable beside it.
    toolkit::qt::Window* start = m_backend->window(StartWindowId);
    QVERIFY(start && start->isVisible() && start->isEnabled());
    QCOMPARE(liveWindows().size(), 2);
    // Nothing paints a picture: the client area is the button face where no control lies.
    const QImage shown = grabbed(m_window);
    QCOMPARE(shown.pixel(3, 3), buttonFace());
    QCOMPARE(shown.pixel(shown.width() - 4, shown.height() - 4), buttonFace());
}

void OptionsWindowTest::controlsLieWhereStored_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(options_table::Rows)); ++i)
        QTest::newRow(options_table::Rows[i].name) << i;
}

void OptionsWindowTest::controlsLieWhereStored() {
    QFETCH(int, row);
    const options_table::Row& place = options_table::Rows[row];
    const QSize size(place.width, place.height);
    QVERIFY(open());
    QWidget* widget = control(QString::fromUtf8(place.name));
    QVERIFY(widget);
    // Each control's widget class is toolkit::qt:: followed by the name of its kind.
    QCOMPARE(QByteArray(widget->metaObject()->className()),
             "toolkit::qt::" + QByteArray::fromStdString(std::string(forms::kindName(place.kind))));
    // An empty parent in the table means the control sits directly on the window.
    QWidget* parent = *place.parent ? control(QString::fromUtf8(place.parent)) : m_window;
    QCOMPARE(widget->parentWidget(), parent);
    QCOMPARE(widget->pos(), QPoint(place.left, place.top));
    // The window coordinates add the group box's place for a control inside one, so they differ
    // from pos() there.
    QCOMPARE(widget->mapTo(m_window, QPoint(0, 0)), QPoint(place.windowLeft, place.windowTop));
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());

    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // One line of the font and the sunken edge above and below, never below the stored height.
        const int needed = QFontMetrics(line->font()).height() + 4;
        QCOMPARE(widget->width(), size.width());
        // For example, a font height of 16 needs 20 pixels, so a stored height of 18 becomes 20
        // while a stored 24 stays 24.
        QCOMPARE(widget->height(), std::max(size.height(), needed));
        QVERIFY(widget->height() >= 20);
        QCOMPARE(line->text(), QString());
    } else {
        QCOMPARE(widget->size(), size);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(b->text(), QString::fromUtf8(place.text));
        QVERIFY(!b->isChecked());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), QString::fromUtf8(place.text));
    }
    const bool focusable = TabCycle.contains(QString::fromUtf8(place.name));
    // Only controls in the focus cycle take the focus, from both Tab and the mouse.
    QCOMPARE(widget->focusPolicy(), focusable ? Qt::StrongFocus : Qt::NoFocus);
    // Only the login button has a font of its own; every other control uses the application font.
    if (QString::fromUtf8(place.name) != "按钮2") {
        QCOMPARE(widget->font().family(), QApplication::font().family());
        QCOMPARE(widget->font().pixelSize(), QApplication::font().pixelSize());
    }
}

void OptionsWindowTest::controlsAreStackedInListOrder_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("topToBottom");
    // The window's direct controls from top to bottom. Every group box lies under the controls
    // that overlap it.
    QTest::newRow("window") << QString()
                            << QStringList{"编辑框2", "选择框2", "选择框1", "标签3",   "编辑框1",
                                           "按钮2",   "分组框1", "分组框2", "分组框3", "分组框4"};
    QTest::newRow("分组框1") << "分组框1"
                             << QStringList{"单选框4", "单选框3", "单选框2", "单选框1", "单选框6", "单选框5"};
    QTest::newRow("分组框2") << "分组框2" << QStringList{"标签5"};
    QTest::newRow("分组框3") << "分组框3" << QStringList{"选择框5", "选择框4", "选择框3"};
    QTest::newRow("分组框4") << "分组框4" << QStringList{"选择框6"};
}

void OptionsWindowTest::controlsAreStackedInListOrder() {
    QFETCH(QString, container);
    QFETCH(QStringList, topToBottom);
    QVERIFY(open());
    QWidget* parent = container.isEmpty() ? m_window : control(container);
    // Qt keeps a widget's children in stacking order, the last on top.
    QStringList stack;
    // Children are kept bottom first, so prepending gives the list top first. Children that are
    // not units, such as inner parts of a control, are skipped.
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            if (const auto unit = m_window->unitOf(widget))
                stack.prepend(QString::fromStdString(m_window->unit(*unit).name));
    QCOMPARE(stack, topToBottom);
    // A point of each control's rectangle finds the control, not a sibling that lies below it.
    for (const QString& name : topToBottom) {
        QWidget* widget = control(name);
        // Three pixels in from the corner, so the point is inside the control and off its edge. A
        // hit on an inner part is climbed up to the direct child.
        QWidget* hit = parent->childAt(widget->geometry().topLeft() + QPoint(3, 3));
        while (hit != nullptr && hit->parentWidget() != parent)
            hit = hit->parentWidget();
        QCOMPARE(hit, widget);
    }
}

void OptionsWindowTest::overlappingControlsAreDrawnOverTheGroupBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("groupBox");
    QTest::newRow("选择框1 over 分组框1") << "选择框1"
                                          << "分组框1";
    QTest::newRow("选择框2 over 分组框3") << "选择框2"
                                          << "分组框3";
    QTest::newRow("标签3 over 分组框2") << "标签3"
                                        << "分组框2";
    QTest::newRow("编辑框1 over 分组框2") << "编辑框1"
                                          << "分组框2";
    QTest::newRow("编辑框2 over 分组框4") << "编辑框2"
                                          << "分组框4";
}

void OptionsWindowTest::overlappingControlsAreDrawnOverTheGroupBoxes() {
    QFETCH(QString, name);
    QFETCH(QString, groupBox);
    QVERIFY(open());
    QWidget* widget = control(name);
    const QRect inWindow(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
    const QRect box(control(groupBox)->mapTo(m_window, QPoint(0, 0)), control(groupBox)->size());
    // Each control lies wholly inside its group box, so the box would cover it if the box were
    // drawn on top.
    QVERIFY(box.contains(inWindow));
    // Activated so that the grab uses the Active palette that buttonFace reads.
    m_window->activateWindow();
    const QImage shown = grabbed(m_window);
    // The group box fills its whole rectangle; the control shows only if it is drawn over it.
    if (qobject_cast<QLineEdit*>(widget)) {
        // A quarter of the width right of centre falls inside the empty edit box's white base.
        const QPoint inside = inWindow.center() + QPoint(inWindow.width() / 4, 0);
        QCOMPARE(shown.pixel(inside), qRgb(255, 255, 255));
        // The sunken edge: dark on the top and left.
        QVERIFY(qGray(shown.pixel(inWindow.left() + 1, inWindow.center().y())) < 160);
        QVERIFY(qGray(shown.pixel(inWindow.center().x(), inWindow.top() + 1)) < 160);
    } else {
        // More than 30 dark pixels means the control's text was drawn rather than covered by the
        // box.
        QVERIFY2(countDark(shown, inWindow) > 30, qPrintable(QString::number(countDark(shown, inWindow))));
        // Its own background is filled: the button face at its corners.
        QCOMPARE(shown.pixel(inWindow.topRight()), buttonFace());
    }
    // And the drawing matches what the control paints by itself.
    const QImage alone = grabbed(widget);
    // The pixels inside the window must equal what the control paints when grabbed on its own.
    QCOMPARE(shown.copy(inWindow), alone);
}

void OptionsWindowTest::groupBoxesAreEtchedFramesFilledWithTheButtonFace_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"分组框1", "分组框2", "分组框3", "分组框4"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void OptionsWindowTest::groupBoxesAreEtchedFramesFilledWithTheButtonFace() {
    QFETCH(QString, name);
    QVERIFY(open());
    QWidget* box = control(name);
    const QImage shown = grabbed(box);
    const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
    const QRgb light = box->palette().color(QPalette::Light).rgb();
    // The frame's top line sits at half the caption font's height, less one; for example, a font
    // height of 16 puts it at row 7.
    const int top = QFontMetrics(box->font()).height() / 2 - 1;
    // Halfway between the top line and the bottom edge, which is where the side lines are sampled.
    const int midY = (top + shown.height()) / 2;
    const int midX = shown.width() / 2;
    const int w = shown.width();
    const int h = shown.height();
    QVERIFY(top > 0);
    // Above the frame's top line the rectangle is filled, not left to what lies beneath.
    for (int y = 0; y < top; ++y)
        QCOMPARE(shown.pixel(midX, y), buttonFace());
    // Shadow then white on the top and left, white outside shadow on the bottom and right, with no
    // caption interrupting the top line.
    for (int x = 2; x < w - 2; x += 7) {
        QCOMPARE(shown.pixel(x, top), shadow);
        QCOMPARE(shown.pixel(x, top + 1), light);
        QCOMPARE(shown.pixel(x, h - 2), shadow);
        QCOMPARE(shown.pixel(x, h - 1), light);
    }
    QCOMPARE(shown.pixel(0, midY), shadow);
    QCOMPARE(shown.pixel(1, midY), light);
    QCOMPARE(shown.pixel(w - 2, midY), shadow);
    QCOMPARE(shown.pixel(w - 1, midY), light);
    // Inside the frame the box is filled with the button face.
    QCOMPARE(shown.pixel(3, h - 4), buttonFace());
}

void OptionsWindowTest::checkMarksLieLeftOfCentredText_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : CheckBoxes + Radios)
        QTest::newRow(qPrintable(name)) << name;
}

void OptionsWindowTest::checkMarksLieLeftOfCentredText() {
    QFETCH(QString, name);
    QVERIFY(open());
    QWidget* widget = control(name);
    const QImage shown = grabbed(widget);
    const QRgb face = buttonFace();
    // The mark: something other than the face in the first 13 columns, centred on the middle line.
    QRect mark;
    // The first 14 columns are searched for anything other than the face, which is where the mark
    // is drawn.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < 14; ++x)
            if (shown.pixel(x, y) != face)
                mark |= QRect(x, y, 1, 1);
    QVERIFY(!mark.isEmpty());
    QVERIFY2(mark.left() <= 2, qPrintable(QString::number(mark.left())));
    QVERIFY2(std::abs(mark.center().y() - shown.height() / 2) <= 2,
             qPrintable(QString::number(mark.center().y())));
    // The text: dark pixels to the right of the mark, vertically centred, on one line.
    const QRect text = darkPixels(shown, QRect(mark.right() + 2, 0, shown.width(), shown.height()));
    QVERIFY(!text.isEmpty());
    QVERIFY(text.left() > mark.right());
    QVERIFY2(std::abs(text.center().y() - shown.height() / 2) <= 2,
             qPrintable(QString::number(text.center().y())));
    // At most one font line high, so the text has not wrapped.
    QVERIFY(text.height() <= QFontMetrics(widget->font()).height());
    // Nothing beyond the text is drawn: the rest of the control is its own filled background.
    QCOMPARE(shown.pixel(shown.width() - 1, 0), face);
    QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1), face);
}

void OptionsWindowTest::labelsAreOneCentredLine_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("标签3") << "标签3";
    QTest::newRow("标签5") << "标签5";
}

void OptionsWindowTest::labelsAreOneCentredLine() {
    QFETCH(QString, name);
    QVERIFY(open());
    QWidget* widget = control(name);
    const QImage shown = grabbed(widget);
    const QRect text = darkPixels(shown, shown.rect());
    QVERIFY(!text.isEmpty());
    // Text starts at most three pixels in, so it is left-aligned.
    QVERIFY2(text.left() <= 3, qPrintable(QString::number(text.left())));
    QVERIFY(text.height() <= QFontMetrics(widget->font()).height());
    QVERIFY2(std::abs(text.center().y() - shown.height() / 2) <= 2,
             qPrintable(QString::number(text.center().y())));
    // Opposite corners show the face, so the label fills its own background.
    QCOMPARE(shown.pixel(shown.width() - 1, 0), buttonFace());
    QCOMPARE(shown.pixel(0, shown.height() - 1), buttonFace());
}

void OptionsWindowTest::loginButtonIsBoldTwentyPixelsAndNoDefaultButton() {
    QVERIFY(open());
    auto* login = qobject_cast<QPushButton*>(control("按钮2"));
    QVERIFY(login);
    QCOMPARE(login->font().pixelSize(), 20);
    QVERIFY(login->font().bold());
    QVERIFY(!login->isDefault());
    QVERIFY(!login->autoDefault());
    QVERIFY(!login->isCheckable());
    const QImage shown = grabbed(login);
    // A four-pixel margin keeps the button's bevel out of the text box.
    const QRect text = darkPixels(shown, shown.rect().adjusted(4, 4, -4, -4));
    // Four bold 20-px characters, centred both ways.
    QVERIFY2(text.width() > 60 && text.height() >= 14 && text.height() <= 22,
             qPrintable(QString("%1x%2").arg(text.width()).arg(text.height())));
    QVERIFY2(std::abs(text.center().x() - shown.width() / 2) <= 2,
             qPrintable(QString::number(text.center().x())));
    QVERIFY2(std::abs(text.center().y() - shown.height() / 2) <= 2,
             qPrintable(QString::number(text.center().y())));
}

void OptionsWindowTest::focusStartsOnTheLoginButton() {
    QVERIFY(open());
    QCOMPARE(QApplication::focusWidget(), control("按钮2"));
    // The window also records which unit it focused, as an index into its description.
    QCOMPARE(m_window->focusedUnit(), m_window->description().indexOf(std::string_view("按钮2")));
    // Away and back: the window hands the focus on to its focused control again.
    m_backend->window(StartWindowId)->activateWindow();
    QTRY_VERIFY(m_backend->window(StartWindowId)->isActiveWindow());
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), control("按钮2"));
}

void OptionsWindowTest::tabMovesThroughTheFocusOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const auto n = TabCycle.size();
    // Each entry gets a Tab row and a Shift+Tab row, wrapping by modulo. For example, i = 0 gives
    // (0 + 15 - 1) % 15 = 14 for Shift+Tab, which is 选择框6.
    for (qsizetype i = 0; i < n; ++i) {
        const QString from = TabCycle[i];
        QTest::addRow("Tab from %s", qPrintable(from))
            << from << int(Qt::Key_Tab) << int(Qt::NoModifier) << TabCycle[(i + 1) % n];
        QTest::addRow("Shift+Tab from %s", qPrintable(from))
            << from << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << TabCycle[(i + n - 1) % n];
    }
    // Some platforms report Shift+Tab as Tab with Shift held.
    QTest::newRow("Tab with Shift from 按钮2")
        << "按钮2" << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "选择框6";
}

void OptionsWindowTest::tabMovesThroughTheFocusOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QVERIFY(open());
    QVERIFY(focusOn(from));
    const FormState before = stateOf(m_window);
    pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), control(to));
    // Moving the focus checks and changes nothing, not even a radio button.
    FormState after = stateOf(m_window);
    // The focus is excluded here because it is meant to move.
    after.focus = before.focus;
    QVERIFY2(after == before, qPrintable(after.describe()));
    // Moving the focus onto a radio button raises no click.
    QCOMPARE(s_clicked, QStringList());
}

void OptionsWindowTest::wholeCycleIgnoresQtsFocusChain() {
    QVERIFY(open());
    // Qt's own chain runs the other way round; the window must not follow it.
    for (qsizetype i = TabCycle.size() - 1; i > 0; --i)
        QWidget::setTabOrder(control(TabCycle[i]), control(TabCycle[i - 1]));
    // The walk starts at the focused unit, which is 按钮2 after open().
    QStringList visited{QString::fromStdString(m_window->unit(*m_window->focusedUnit()).name)};
    for (qsizetype i = 0; i < TabCycle.size(); ++i) {
        pressKey(Qt::Key_Tab);
        visited << QString::fromStdString(m_window->unit(*m_window->focusedUnit()).name);
    }
    // Fifteen presses visit every control once and come back to 按钮2.
    QCOMPARE(visited, TabCycle + QStringList{"按钮2"});
    QStringList back{visited.last()};
    for (qsizetype i = 0; i < TabCycle.size(); ++i) {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        back << QString::fromStdString(m_window->unit(*m_window->focusedUnit()).name);
    }
    // Walking backwards from 按钮2 must give the forward walk reversed.
    std::reverse(visited.begin(), visited.end());
    QCOMPARE(back, visited);
}

void OptionsWindowTest::arrowsMoveThroughTheRadioSet_data() {
    QTest::addColumn<QString>("checkedFirst"); // clicked before the focus goes to `from`; empty: none
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The rows treat the six as a ring from 单选框1 to 单选框6: Right and Down step forward, Left and Up
    // step back. For example, Down on 单选框6 gives 单选框1, and Left on 单选框1 gives 单选框6.
    QTest::newRow("Right on 单选框4") << ""
                                      << "单选框4" << int(Qt::Key_Right) << "单选框5";
    QTest::newRow("Left on 单选框5") << ""
                                     << "单选框5" << int(Qt::Key_Left) << "单选框4";
    QTest::newRow("Down on 单选框4 wraps") << ""
                                           << "单选框4" << int(Qt::Key_Down) << "单选框5";
    QTest::newRow("Up on 单选框5 wraps") << ""
                                         << "单选框5" << int(Qt::Key_Up) << "单选框4";
    QTest::newRow("Right on 单选框5") << ""
                                      << "单选框5" << int(Qt::Key_Right) << "单选框6";
    QTest::newRow("Down on 单选框6") << ""
                                     << "单选框6" << int(Qt::Key_Down) << "单选框1";
    QTest::newRow("Left on 单选框1") << ""
                                     << "单选框1" << int(Qt::Key_Left) << "单选框6";
    QTest::newRow("Up on 单选框3") << ""
                                   << "单选框3" << int(Qt::Key_Up) << "单选框2";
    QTest::newRow("Right on 单选框2 unchecks 单选框6") << "单选框6"
                                                       << "单选框2" << int(Qt::Key_Right) << "单选框3";
    QTest::newRow("Left on the checked 单选框1") << "单选框1"
                                                 << "单选框1" << int(Qt::Key_Left) << "单选框6";
}

void OptionsWindowTest::arrowsMoveThroughTheRadioSet() {
    QFETCH(QString, checkedFirst);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QVERIFY(open());
    // A check box is checked first, so the test can show that the arrow leaves it alone.
    QTest::mouseClick(button("选择框3"), Qt::LeftButton);
    if (!checkedFirst.isEmpty())
        QTest::mouseClick(button(checkedFirst), Qt::LeftButton);
    QVERIFY(focusOn(from));
    // Cleared so that only the arrow's click is counted.
    s_clicked.clear();
    pressKey(Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), control(to));
    // One arrow press moves the focus, checks the target, unchecks any radio checked before, and
    // raises exactly one click.
    QCOMPARE(checkedRadios(m_window), QStringList{to});
    QCOMPARE(s_clicked, QStringList{to});
    // Check boxes are no part of the set.
    QCOMPARE(checkedBoxes(m_window), QStringList{"选择框3"});
}

void OptionsWindowTest::arrowsOnOtherControlsMoveNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    // These controls are outside the radio set, so arrows must neither move the focus nor check
    // anything there.
    for (const char* name : {"按钮2", "选择框1", "选择框3", "选择框6"})
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            QTest::addRow("%s %s", name, qPrintable(QKeySequence(key).toString()))
                << QString::fromUtf8(name) << int(key);
}

void OptionsWindowTest::arrowsOnOtherControlsMoveNothing() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QVERIFY(open());
    QVERIFY(focusOn(focused));
    const FormState before = stateOf(m_window);
    pressKey(Qt::Key(key));
    // The focus is part of the compared state here, so it must stay on the same control.
    QVERIFY2(stateOf(m_window) == before, qPrintable(stateOf(m_window).describe()));
    QCOMPARE(s_clicked, QStringList());
}

void OptionsWindowTest::mouseChecksOneOfSix_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("checked");
    QTest::newRow("单选框1 then 单选框6") << QStringList{"单选框1", "单选框6"} << "单选框6";
    QTest::newRow("单选框6 twice stays checked") << QStringList{"单选框6", "单选框6"} << "单选框6";
    QTest::newRow("all six in turn") << Radios << "单选框6";
    QTest::newRow("back to 单选框4") << QStringList{"单选框5", "单选框2", "单选框4"} << "单选框4";
    // Clicking a radio that is already checked keeps it checked and still raises a click.
    QTest::newRow("单选框3 three times") << QStringList{"单选框3", "单选框3", "单选框3"} << "单选框3";
}

void OptionsWindowTest::mouseChecksOneOfSix() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, checked);
    QVERIFY(open());
    QCOMPARE(checkedRadios(m_window), QStringList());
    bool onText = true;
    for (const QString& name : clicks) {
        // Alternately on the text and on the empty right end: the whole control answers.
        QWidget* radio = control(name);
        // A point on the text alternates with a point in the empty bottom-right corner, so the
        // whole rectangle is shown to answer clicks.
        const QPoint at =
            onText ? QPoint(30, radio->height() / 2) : QPoint(radio->width() - 2, radio->height() - 2);
        onText = !onText;
        QTest::mouseClick(radio, Qt::LeftButton, {}, at);
        QCOMPARE(checkedRadios(m_window), QStringList{name});
        QCOMPARE(QApplication::focusWidget(), radio);
    }
    QCOMPARE(checkedRadios(m_window), QStringList{checked});
    // Every click, repeated or not, raises one click event in order.
    QCOMPARE(s_clicked, clicks);
    QCOMPARE(checkedBoxes(m_window), QStringList());
}

void OptionsWindowTest::checkBoxesToggleOnTheirOwn_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : CheckBoxes)
        QTest::newRow(qPrintable(name)) << name;
}

void OptionsWindowTest::checkBoxesToggleOnTheirOwn() {
    QFETCH(QString, name);
    QVERIFY(open());
    // A radio is checked first, so the test can show that toggling a check box leaves the radio
    // set alone.
    QTest::mouseClick(button("单选框5"), Qt::LeftButton);
    s_clicked.clear();
    QAbstractButton* box = button(name);
    // Clicked near the right end, away from the mark.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    QCOMPARE(checkedBoxes(m_window), QStringList{name});
    QCOMPARE(QApplication::focusWidget(), box);
    pressKey(Qt::Key_Space);
    QCOMPARE(checkedBoxes(m_window), QStringList());
    pressKey(Qt::Key_Space);
    QCOMPARE(checkedBoxes(m_window), QStringList{name});
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(checkedBoxes(m_window), QStringList());
    // Two clicks and two Space presses make four toggles and four click events.
    QCOMPARE(s_clicked, QStringList(4, name));
    // The radio set and the group boxes' contents are untouched.
    QCOMPARE(checkedRadios(m_window), QStringList{"单选框5"});
}

void OptionsWindowTest::escClosesFromEveryControl_data() {
    QTest::addColumn<QString>("focused");
    // These include the edit boxes, so Escape must close the window even when the focus is in
    // text.
    for (const char* name : {"按钮2", "编辑框1", "编辑框2", "选择框1", "选择框6", "单选框5", "单选框4"})
        QTest::newRow(name) << QString::fromUtf8(name);
}

void OptionsWindowTest::escClosesFromEveryControl() {
    QFETCH(QString, focused);
    QVERIFY(open());
    fillIn();
    QVERIFY(focusOn(focused));
    // Set to null when the window is deleted, so the close can be waited for without touching a
    // deleted object.
    QPointer<toolkit::qt::Window> window = m_window;
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    // The borrowed pointer is dropped, since the window it pointed to is gone.
    m_window = nullptr;
    QVERIFY(!m_shell->isOpen(OptionsWindowId));
    QVERIFY(m_backend->window(OptionsWindowId) == nullptr);
    QVERIFY(m_shell->isOpen(StartWindowId));
    QCOMPARE(liveWindows().size(), 1);
    // Closing with a filled form asks nothing.
    QCOMPARE(s_notices.size(), 0);
}

void OptionsWindowTest::enterChangesNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Every focusable control is tried with both Return and keypad Enter, 30 rows in all.
    for (const QString& name : TabCycle) {
        QTest::addRow("Return on %s", qPrintable(name)) << name << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("keypad Enter on %s", qPrintable(name))
            << name << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void OptionsWindowTest::enterChangesNothing() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(open());
    fillIn();
    QVERIFY(focusOn(focused));
    s_clicked.clear();
    const FormState before = stateOf(m_window);
    pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Handled events must have run before the comparison, so a reaction the key left queued would
    // show in the state.
    QVERIFY(qv_test::handledPostedEvents());
    QVERIFY2(stateOf(m_window) == before, qPrintable(stateOf(m_window).describe()));
    QCOMPARE(s_clicked, QStringList());
    QCOMPARE(s_notices.size(), 0);
    // The options window is still the same window and is not rebuilt.
    QCOMPARE(m_backend->window(OptionsWindowId), m_window);
    QVERIFY(m_window->isVisible());
}

void OptionsWindowTest::altWithLetterOrDigitSelectsNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    // Alt with a letter or digit reaches each kind of focusable control here, and none of them may
    // act on it.
    QTest::newRow("Alt+D on 编辑框1") << "编辑框1" << int(Qt::Key_D);
    QTest::newRow("Alt+I on 按钮2") << "按钮2" << int(Qt::Key_I);
    QTest::newRow("Alt+5 on 单选框4") << "单选框4" << int(Qt::Key_5);
    QTest::newRow("Alt+1 on 选择框1") << "选择框1" << int(Qt::Key_1);
    QTest::newRow("Alt+A on 选择框6") << "选择框6" << int(Qt::Key_A);
}

void OptionsWindowTest::altWithLetterOrDigitSelectsNothing() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QVERIFY(open());
    fillIn();
    QVERIFY(focusOn(focused));
    s_clicked.clear();
    const FormState before = stateOf(m_window);
    pressKey(Qt::Key(key), Qt::AltModifier);
    QVERIFY2(stateOf(m_window) == before, qPrintable(stateOf(m_window).describe()));
    QCOMPARE(s_clicked, QStringList());
    QCOMPARE(s_notices.size(), 0);
}

void OptionsWindowTest::reopeningShowsTheStoredEmptyForm() {
    // Must live until the shell no longer uses it, because the shell keeps a pointer to it.
    const forms::WindowDescription counted = withCreatedCounted();
    QVERIFY(open(&counted));
    // The shell raises created once per load.
    QCOMPARE(s_created, 1);
    fillIn();
    QVERIFY(!checkedRadios(m_window).isEmpty());
    QPointer<toolkit::qt::Window> first = m_window;
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(first.isNull());
    // The second load in the same shell builds the window again, so created is raised a second
    // time.
    QVERIFY(load());
    QCOMPARE(s_created, 2);
    QCOMPARE(edit("编辑框1")->text(), QString());
    QCOMPARE(edit("编辑框2")->text(), QString());
    QCOMPARE(edit("编辑框1")->cursorPosition(), 0);
    QCOMPARE(checkedBoxes(m_window), QStringList());
    QCOMPARE(checkedRadios(m_window), QStringList());
    // The rebuilt window shows none of the earlier input, and the focus is back on the login
    // button.
    QCOMPARE(QApplication::focusWidget(), control("按钮2"));
}

// The real handlers: created, the two radio buttons', the two check boxes' and the label's feedback
// do nothing, raised through the window as the controls raise them.
void OptionsWindowTest::handlersThatDoNothingChangeNothing() {
    QVERIFY(open());
    fillIn();
    const FormState before = stateOf(m_window);
    const QImage shown = grabbed(m_window);
    // Arbitrary values for the two feedback arguments.
    const std::int32_t feedback[] = {3, 4};
    // Unit 0 is the window, which binds the created event.
    m_window->raiseEvent(0, forms::event::Created);
    for (const char* name : {"单选框3", "单选框6", "选择框2", "选择框1"})
        m_window->raiseEvent(*m_window->description().indexOf(std::string_view(name)), forms::event::Clicked);
    m_window->raiseEvent(*m_window->description().indexOf(std::string_view("标签3")), forms::event::Feedback,
                         feedback);
    QVERIFY2(stateOf(m_window) == before, qPrintable(stateOf(m_window).describe()));
    // The window's pixels are unchanged as well as its state.
    QCOMPARE(grabbed(m_window), shown);
    QCOMPARE(liveWindows().size(), 2);
    QCOMPARE(s_notices.size(), 0);
}

void OptionsWindowTest::editBoxesStartEmptyBlackOnWhite() {
    QVERIFY(open());
    for (const char* name : {"编辑框1", "编辑框2"}) {
        QLineEdit* line = edit(QString::fromUtf8(name));
        QVERIFY(line);
        QCOMPARE(line->text(), QString());
        QCOMPARE(line->cursorPosition(), 0);
        QVERIFY(!line->hasSelectedText());
        QVERIFY(line->hasFrame());
        QVERIFY(!line->isReadOnly());
        QCOMPARE(line->echoMode(), QLineEdit::Normal);
        // The stored max_length of 0 gives QLineEdit's largest length, so there is no limit.
        QCOMPARE(line->maxLength(), std::numeric_limits<int>::max());
        QVERIFY(line->alignment().testFlag(Qt::AlignLeft));
        QCOMPARE(line->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(line->palette().color(QPalette::Base), QColor(Qt::white));
    }
}

void OptionsWindowTest::editBoxesTakeTextOfAnyLengthAndScroll() {
    QVERIFY(open());
    QLineEdit* line = edit("编辑框1");
    // A 100000-character paste is used to show there is no length limit.
    QGuiApplication::clipboard()->setText(QString(100000, QChar('7')));
    QVERIFY(focusOn("编辑框1"));
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text().size(), 100000);
    QTest::keyClicks(line, "ab");
    QCOMPARE(line->text().size(), 100002);
    QVERIFY(line->text().endsWith("ab"));
    QCOMPARE(line->cursorPosition(), 100002);
    // The view follows the caret sideways: at the end, then back at the start.
    QVERIFY(line->rect().contains(caretRect(line).center()));
    pressKey(Qt::Key_Home);
    QCOMPARE(line->cursorPosition(), 0);
    // After Home the caret is back near the left edge.
    QVERIFY(caretRect(line).left() < 8);

    QLineEdit* other = edit("编辑框2");
    QVERIFY(focusOn("编辑框2"));
    QTest::keyClicks(other, QString(300, QChar('W')));
    QCOMPARE(other->text().size(), 300);
    QVERIFY(other->rect().contains(caretRect(other).center()));
}

// Each blink repaints the box, and a repaint measures the whole text: over a very long text the caret
// stays lit while the box has the focus, and blinks again once the focus leaves or the text is short.
void OptionsWindowTest::longTextHoldsTheCaretStill() {
    QStyleHints* hints = QGuiApplication::styleHints();
    // The starting flash time is kept so the test can show it is restored.
    const int blinking = hints->cursorFlashTime();
    QVERIFY(blinking > 0);
    QVERIFY(open());
    QLineEdit* line = edit("编辑框1");
    QVERIFY(focusOn("编辑框1"));
    QTest::keyClicks(line, "short");
    // A short text leaves the blink as it was.
    QCOMPARE(hints->cursorFlashTime(), blinking);

    // One million characters make the text long enough to stop the blink.
    QGuiApplication::clipboard()->setText(QString(1000000, QChar(0x4eba)));
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(hints->cursorFlashTime(), 0);
    QVERIFY(focusOn("编辑框2"));
    // The blink comes back as soon as the focus leaves the long text.
    QCOMPARE(hints->cursorFlashTime(), blinking);
    QVERIFY(focusOn("编辑框1"));
    QCOMPARE(hints->cursorFlashTime(), 0);
    // Emptying the text with select-all and Delete brings the blink back while the focus stays.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    QCOMPARE(hints->cursorFlashTime(), blinking);
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(hints->cursorFlashTime(), 0);

    // Closed with the focus in the long text, the window leaves the blink as it found it.
    m_window->close();
    // The closed window is deleted, so the borrowed pointer is dropped.
    m_window = nullptr;
    QTRY_COMPARE(hints->cursorFlashTime(), blinking);
}

void OptionsWindowTest::tabIntoAnEditBoxSelectsNothing() {
    QVERIFY(open());
    QLineEdit* line = edit("编辑框1");
    QVERIFY(focusOn("编辑框1"));
    QTest::keyClicks(line, "abc");
    // The caret is left at 2, one step back from the end.
    pressKey(Qt::Key_Left);
    QVERIFY(focusOn("按钮2"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), line);
    QVERIFY(!line->hasSelectedText());
    // Tabbing into the edit keeps the caret where it was left and selects nothing.
    QCOMPARE(line->cursorPosition(), 2);
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), line);
    QVERIFY(!line->hasSelectedText());
    QCOMPARE(line->cursorPosition(), 2);
}

void OptionsWindowTest::selectionIsHiddenWhileUnfocused() {
    QVERIFY(open());
    QLineEdit* line = edit("编辑框2");
    // The text is typed while the edit does not have the focus.
    QTest::keyClicks(line, "abcdef");
    QVERIFY(focusOn("编辑框2"));
    pressKey(Qt::Key_Left, Qt::ShiftModifier);
    pressKey(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(line->selectedText(), QString("ef"));
    pressKey(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != line);
    // While the edit is unfocused, its selection is neither shown nor reported.
    QVERIFY(!line->hasSelectedText());
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), line);
    QCOMPARE(line->selectedText(), QString("ef"));
    // Two Shift+Left presses from position 6 leave the caret at 4, at the selection's start.
    QCOMPARE(line->cursorPosition(), 4);
    // The caret is still at the selection's moving end: Shift+Left grows it.
    pressKey(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(line->selectedText(), QString("def"));
}

void OptionsWindowTest::upAndDownMoveTheCaretSideways() {
    QVERIFY(open());
    QLineEdit* line = edit("编辑框1");
    QVERIFY(focusOn("编辑框1"));
    QTest::keyClicks(line, "abcd");
    pressKey(Qt::Key_Up);
    // Up moves the caret one character left and Down one character right: 4, then 3, then 2, then
    // back to 3.
    QCOMPARE(line->cursorPosition(), 3);
    pressKey(Qt::Key_Up);
    QCOMPARE(line->cursorPosition(), 2);
    pressKey(Qt::Key_Down);
    QCOMPARE(line->cursorPosition(), 3);
    QCOMPARE(QApplication::focusWidget(), line);
    // The arrows stay inside the edit box and do not reach the radio set.
    QCOMPARE(checkedRadios(m_window), QStringList());
}

void OptionsWindowTest::editBoxMenuIsInChinese() {
    QVERIFY(open());
    QLineEdit* line = edit("编辑框1");
    QVERIFY(focusOn("编辑框1"));
    QTest::keyClicks(line, "abc");
    line->setSelection(0, 1);
    QGuiApplication::clipboard()->setText("x");
    // The menu is asked for directly; the modal watcher records its items and closes it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(line, &event);
    QCOMPARE(s_menuItems,
             (QStringList{"撤消(&U)", "-", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除(&D)", "-", "全选(&A)"}));
    // Whether or not the platform handed the activation to the menu, the selection is back with the focus.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), line);
    QCOMPARE(line->selectedText(), QString("a"));

    // With nothing selected and nothing to paste, only undo and select-all are offered.
    QTest::keyClick(line, Qt::Key_End);
    QGuiApplication::clipboard()->clear();
    s_menuItems.clear();
    QApplication::sendEvent(line, &event);
    QCOMPARE(s_menuItems, (QStringList{"撤消(&U)", "-", "剪切(&T) (off)", "复制(&C) (off)", "粘贴(&P) (off)",
                                       "删除(&D) (off)", "-", "全选(&A)"}));
}

void OptionsWindowTest::loginButtonShowsTheNotice_data() {
    QTest::addColumn<bool>("byMouse");
    // The mouse and Space must both show the same notice.
    QTest::newRow("mouse") << true;
    QTest::newRow("Space") << false;
}

void OptionsWindowTest::loginButtonShowsTheNotice() {
    QFETCH(bool, byMouse);
    QVERIFY(open());
    fillIn();
    QVERIFY(focusOn("按钮2"));
    const FormState before = stateOf(m_window);
    if (byMouse)
        QTest::mouseClick(control("按钮2"), Qt::LeftButton);
    else
        pressKey(Qt::Key_Space);
    QTRY_COMPARE(s_notices.size(), 1);
    const Notice& notice = s_notices.front();
    QCOMPARE(notice.title, QString("Quorvane"));
    QCOMPARE(notice.text, NoticeText);
    QCOMPARE(notice.shownLines, NoticeText.count('\n') + 1); // each line whole, none wrapped
    QCOMPARE(notice.parent, m_window);
    // The notice is modal to the options window only.
    QCOMPARE(notice.modality, Qt::WindowModal);
    QCOMPARE(notice.buttonCount, 1);
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(notice.icon, QMessageBox::Information);
    // The form is as it was, and stays open.
    QTRY_VERIFY(openMessageBox() == nullptr);
    QCOMPARE(m_backend->window(OptionsWindowId), m_window);
    FormState after = stateOf(m_window);
    after.focus = before.focus;
    QVERIFY2(after == before, qPrintable(after.describe()));
}

void OptionsWindowTest::startButtonTwiceLeavesOneOptionsWindow() {
    // Built from the program's full window list with no recording backend, so the start button's
    // own handler opens the window.
    auto backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    m_backend = backend.get();
    m_shell = std::make_unique<app::Shell>(std::move(backend), forms::programWindows());
    QVERIFY(m_shell->initToolkit() && m_shell->loadStartWindow(StartWindowId));
    QVERIFY(QTest::qWaitForWindowActive(m_backend->window(StartWindowId)));
    // The options window does not exist until the start button is clicked.
    QVERIFY(m_backend->window(OptionsWindowId) == nullptr);

    clickStartButton();
    m_window = m_backend->window(OptionsWindowId);
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // The typed text lets the test show that the second click reuses this window rather than
    // building a new one.
    QTest::keyClicks(edit("编辑框1"), "kept");

    m_backend->window(StartWindowId)->activateWindow();
    QTRY_VERIFY(m_backend->window(StartWindowId)->isActiveWindow());
    clickStartButton();
    // The second click returns the same window and makes it active again.
    QCOMPARE(m_backend->window(OptionsWindowId), m_window);
    QTRY_VERIFY(m_window->isActiveWindow());
    QCOMPARE(liveWindows().size(), 2);
    QCOMPARE(edit("编辑框1")->text(), QString("kept"));
}

void OptionsWindowTest::startButtonRestoresAMinimizedOptionsWindow() {
    QVERIFY(open());
    m_window->showMinimized();
    QTRY_VERIFY(m_window->isMinimized());
    clickStartButton();
    // The start button also restores a minimized options window instead of opening another.
    QTRY_VERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_backend->window(OptionsWindowId), m_window);
    QCOMPARE(liveWindows().size(), 2);
}

void OptionsWindowTest::closingTheStartWindowKeepsTheOptionsWindow() {
    QVERIFY(open());
    QPointer<toolkit::qt::Window> start = m_backend->window(StartWindowId);
    // After its close the start window is deleted, which the QPointer shows.
    start->close();
    QTRY_VERIFY(start.isNull());
    QVERIFY(m_shell->isOpen(OptionsWindowId));
    QVERIFY(m_window->isVisible());
    // Only the options window is left, and the shell still counts it as open.
    QCOMPARE(liveWindows(), QList<toolkit::qt::Window*>{m_window});
    // The options window still works on its own.
    QVERIFY(focusOn("单选框1"));
    // Right from 单选框1 checks 单选框2, so the radio set still works without the start window.
    pressKey(Qt::Key_Right);
    QCOMPARE(checkedRadios(m_window), QStringList{"单选框2"});
}

// Widgets are built here, so the test needs a full QApplication.
QTEST_MAIN(OptionsWindowTest)
#include "test_options_window.moc"
