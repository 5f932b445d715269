/*
 * Drives toolkit::Form through a RecordingNative, which turns each native-window call into a line
 * of text, and a RecordingSink, which does the same for each raised event. Each test makes a
 * window from a made_up spec and builds the Form over the two recorders. It then clears the calls
 * build() left behind, so that only the calls under test are compared. The test acts through the
 * Form's own methods (build, handleKey, focusFirst, focusNext or leftButtonDown) and compares the
 * recorded lines with the expected lists, in order.
 */
#include "../forms/made_up.h"

#include "forms/event.h"
#include "toolkit/form.h"

#include <QtTest>
#include <set>

// The live-form loop that both backends share, driven over a native window that only records what
// it is told: how a window is put together, what a key does to it, what a click reports.
namespace {

// Gives the lowercase word that ends each recorded "focus N cause" line, so that expected lists
// can tell an opening focus from a Tab, a backtab or a mnemonic one. The trailing return covers
// any value outside the four named causes.
QString causeName(toolkit::FocusCause cause) {
    switch (cause) {
    case toolkit::FocusCause::Opening: return "opening";
    case toolkit::FocusCause::Tab: return "tab";
    case toolkit::FocusCause::Backtab: return "backtab";
    case toolkit::FocusCause::Mnemonic: return "mnemonic";
    }
    return "?";
}

// Names controls by list index; the window's own unit is 0.
class RecordingNative final : public toolkit::NativeWindow {
public:
    // Returning false for a refused unit is the only way this recorder makes build() fail, as
    // buildStopsAtARefusedControl needs.
    bool makeControl(std::size_t unit) override {
        calls << QString("make %1").arg(unit);
        return !refused.contains(unit);
    }
    void putInContainer(std::size_t unit, std::size_t container) override {
        calls << QString("put %1 in %2").arg(unit).arg(container);
    }
    // An empty above means the unit goes to the top of its stack, recorded as "stack N on top".
    void stackBelow(std::size_t unit, std::optional<std::size_t> above) override {
        calls << (above ? QString("stack %1 below %2").arg(unit).arg(*above)
                        : QString("stack %1 on top").arg(unit));
    }
    void showControl(std::size_t unit) override { calls << QString("show %1").arg(unit); }
    // Also remembers the unit as focused, so that focusedUnit reports the latest focus. A test can
    // set focused directly to place the focus before handleKey.
    void focusControl(std::size_t unit, toolkit::FocusCause cause) override {
        calls << QString("focus %1 %2").arg(unit).arg(causeName(cause));
        focused = unit;
    }
    void clickControl(std::size_t unit) override { calls << QString("click %1").arg(unit); }
    void setControlChecked(std::size_t unit, bool checked) override {
        calls << QString("%1 %2").arg(checked ? "check" : "uncheck").arg(unit);
    }
    void closeWindow() override { calls << "close"; }
    std::optional<std::size_t> focusedUnit() const override { return focused; }

    // Every call in the order it came, compared whole against the expected list, so an extra, a
    // missing or a reordered call fails the test.
    QStringList calls;
    // Units whose makeControl answers false.
    std::set<std::size_t> refused;
    // Empty until a test sets it or focusControl is called.
    std::optional<std::size_t> focused;
};

class RecordingSink final : public toolkit::EventSink {
public:
    void deliver(forms::WindowId /*window*/, forms::UnitId unit, std::int32_t event,
                 std::span<const std::int32_t> args) override {
        // Subtracting controlId(0) turns the unit id back into its list index, so controlId(5) is
        // reported as "5 event ...". Each argument follows, separated by a space, as in "1 event E
        // 12 34 3".
        QString line = QString("%1 event %2").arg(unit - made_up::controlId(0)).arg(event);
        for (std::int32_t arg : args)
            line += QString(" %1").arg(arg);
        raised << line;
    }
    // Destruction is not under test, so it is ignored.
    void windowDestroyed(forms::WindowId /*window*/) override {}

    QStringList raised;
};

// Parses names such as "Tab", "Shift+Tab", "Alt+K" or "a". Every part before the last is a
// modifier, and an unknown modifier name sets nothing. The last part is looked up among the named
// keys. Failing that, one character becomes a Character key with its Latin-1 code, so "Alt+K"
// gives alt set and the character 'K'.
forms::KeyPress keyNamed(const QString& name) {
    using forms::Key;
    forms::KeyPress key;
    const QStringList parts = name.split('+');
    for (const QString& part : parts.mid(0, parts.size() - 1)) {
        key.shift |= part == "Shift";
        key.ctrl |= part == "Ctrl";
        key.alt |= part == "Alt";
    }
    const QString base = parts.last();
    const std::pair<const char*, Key> named[] = {
        {"Tab", Key::Tab},   {"Esc", Key::Escape},  {"Enter", Key::Enter}, {"Space", Key::Space},
        {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down}};
    for (const auto& [text, k] : named)
        if (base == text)
            key.key = k;
    // Only when no named key matched and the key is still Key::Other. A longer unknown name such
    // as "F1" is left as it is.
    if (key.key == Key::Other && base.size() == 1) {
        key.key = Key::Character;
        key.character = base[0].toLatin1();
    }
    return key;
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void buildPutsTogetherInRuleOrder_data();
    void buildPutsTogetherInRuleOrder();
    void buildStopsAtARefusedControl();
    void keyDecisionsAreCarriedOut_data();
    void keyDecisionsAreCarriedOut();
    void focusFirstAndNext();
    void leftButtonDownReportsTheKeyStateSum_data();
    void leftButtonDownReportsTheKeyStateSum();
    void backgroundLayout();
};

// In the "flat" row the label at index 2 is hidden, so only 3 and 1 are shown. The edit box has
// tab order 0 yet stacks last, which shows that stacking follows list index and not tab order.
void TestForm::buildPutsTogetherInRuleOrder_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("calls");
    // Made from the last in the list to the first; children go into their containers; each stack
    // has the lower list index on top; only the visible are shown.
    QTest::newRow("flat") << "Button:1 Label:2:hidden EditBox:0"
                          << QStringList{"make 3",          "make 2",          "make 1", "stack 1 on top",
                                         "stack 2 below 1", "stack 3 below 2", "show 3", "show 1"};
    // The radio boxes 3 and 4 are put into group box 2 and then form a stack of their own, with 3
    // on top. The top-level stack holds 1, 2 and 5, with 5 below 2 because 3 and 4 are no longer
    // at that level.
    QTest::newRow("group") << "Button:1 GroupBox:2 RadioBox:3:in=2 RadioBox:4:in=2 Label:0"
                           << QStringList{"make 5",          "make 4",         "make 3",
                                          "make 2",          "make 1",         "put 4 in 2",
                                          "put 3 in 2",      "stack 1 on top", "stack 2 below 1",
                                          "stack 5 below 2", "stack 3 on top", "stack 4 below 3",
                                          "show 5",          "show 4",         "show 3",
                                          "show 2",          "show 1"};
}

// A successful build must raise no events on the sink.
void TestForm::buildPutsTogetherInRuleOrder() {
    QFETCH(QString, spec);
    QFETCH(QStringList, calls);
    const forms::WindowDescription window = made_up::window(spec);
    RecordingNative native;
    RecordingSink sink;
    toolkit::Form form(window, sink, native);
    QVERIFY(form.build());
    QCOMPARE(native.calls, calls);
    QVERIFY(sink.raised.isEmpty());
}

// Making runs from the last unit down. Refusing index 2 stops the build after "make 2", so index 1
// is never made.
void TestForm::buildStopsAtARefusedControl() {
    const forms::WindowDescription window = made_up::window("Button:1 GroupBox:2 RadioBox:3:in=2");
    RecordingNative native;
    native.refused = {2};
    RecordingSink sink;
    toolkit::Form form(window, sink, native);
    QVERIFY(!form.build());
    // Nothing is put together or shown once a control has been refused.
    QCOMPARE(native.calls, (QStringList{"make 3", "make 2"}));
}

// In the options spec, 1 is the default button, 2 an edit box and 3 a group box holding radio
// boxes 4 and 5. 6 is a check box, which the test function renames "Tic&k" so that Alt+K is its
// mnemonic. The focused column sets where the focus sits before the key. From the edit box, Tab
// lands on radio box 4 and passes the group box. Shift+Tab is recorded with the cause "tab", not
// "backtab".
void TestForm::keyDecisionsAreCarriedOut_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("raised");
    const QString options =
        "Button:1:default EditBox:2 GroupBox:3 RadioBox:4:in=3 RadioBox:5:in=3 CheckBox:6";
    QTest::newRow("Tab moves on") << options << 2 << "Tab" << true << QStringList{"focus 4 tab"}
                                  << QStringList{};
    QTest::newRow("Shift+Tab moves back")
        << options << 2 << "Shift+Tab" << true << QStringList{"focus 1 tab"} << QStringList{};
    QTest::newRow("Enter clicks the default button")
        << options << 2 << "Enter" << true << QStringList{"click 1"} << QStringList{};
    QTest::newRow("Esc closes") << options << 2 << "Esc" << true << QStringList{"close"} << QStringList{};
    // Down on radio box 4 checks 5 before unchecking 4, and the change is raised as event 0 on
    // unit 5.
    QTest::newRow("an arrow checks the next radio button")
        << options << 4 << "Down" << true << QStringList{"check 5", "focus 5 tab", "uncheck 4"}
        << QStringList{"5 event 0"};
    QTest::newRow("a mnemonic focuses its button, then clicks it")
        << options << 2 << "Alt+K" << true << QStringList{"focus 6 mnemonic", "click 6"} << QStringList{};
    QTest::newRow("Space is the control's own")
        << options << 6 << "Space" << false << QStringList{} << QStringList{};
    QTest::newRow("a letter is the edit box's own")
        << options << 2 << "a" << false << QStringList{} << QStringList{};
}

// Each row gives a spec, a starting focus and a key. The test checks whether the Form takes the
// key, then the native calls and the raised events it caused.
void TestForm::keyDecisionsAreCarriedOut() {
    QFETCH(QString, spec);
    QFETCH(int, focused);
    QFETCH(QString, key);
    QFETCH(bool, taken);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, raised);
    forms::WindowDescription window = made_up::window(spec);
    // std::get throws unless the last unit is a CheckBox, so every row's spec must end with one.
    std::get<forms::CheckBoxSettings>(window.units.back().settings).text = forms::gbk("Tic&k");
    RecordingNative native;
    native.focused = static_cast<std::size_t>(focused);
    RecordingSink sink;
    toolkit::Form form(window, sink, native);
    QVERIFY(form.build());
    // Drops the build calls, so that only what the key caused is compared.
    native.calls.clear();
    QCOMPARE(form.handleKey(keyNamed(key)), taken);
    QCOMPARE(native.calls, calls);
    QCOMPARE(sink.raised, raised);
}

// Units: 1 is a Button with tab order 2, 2 an EditBox with tab order 1, and 3 a Label with no Tab
// stop. focusFirst picks 2, the lowest tab order among the Tab stops. focusNext(true) moves
// forward to 1, and focusNext(false) moves back to 2. Each step starts from the focus that the
// previous focusControl recorded.
void TestForm::focusFirstAndNext() {
    const forms::WindowDescription window = made_up::window("Button:2 EditBox:1 Label:0:notab");
    RecordingNative native;
    RecordingSink sink;
    toolkit::Form form(window, sink, native);
    QVERIFY(form.build());
    native.calls.clear();
    form.focusFirst();
    form.focusNext(true);
    form.focusNext(false);
    QCOMPARE(native.calls, (QStringList{"focus 2 opening", "focus 1 tab", "focus 2 backtab"}));
}

// The state is Ctrl as 1, Shift as 2 and Alt as 4 added together, so Ctrl+Shift gives 1 + 2 = 3
// and all three give 7.
void TestForm::leftButtonDownReportsTheKeyStateSum_data() {
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("state");
    QTest::newRow("none") << false << false << false << 0;
    QTest::newRow("Ctrl") << true << false << false << 1;
    QTest::newRow("Shift") << false << true << false << 2;
    QTest::newRow("Alt") << false << false << true << 4;
    QTest::newRow("Ctrl+Shift") << true << true << false << 3;
    QTest::newRow("all three") << true << true << true << 7;
}

void TestForm::leftButtonDownReportsTheKeyStateSum() {
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(int, state);
    const forms::WindowDescription window = made_up::window("Label:0");
    RecordingNative native;
    RecordingSink sink;
    toolkit::Form form(window, sink, native);
    // Called without build(), so the report needs no native controls. Unit 1 is the label, and the
    // event's arguments are x, y and then the key state sum.
    form.leftButtonDown(1, {12, 34}, {ctrl, shift, alt});
    QCOMPARE(sink.raised,
             QStringList{QString("1 event %1 12 34 %2").arg(forms::event::LeftButtonDown).arg(state)});
}

void TestForm::backgroundLayout() {
    using toolkit::BackgroundLayout;
    forms::WindowSettings settings;
    QCOMPARE(toolkit::backgroundLayout(settings, true), BackgroundLayout::StretchedPicture);
    // Without a picture there is only the colour to paint.
    QCOMPARE(toolkit::backgroundLayout(settings, false), BackgroundLayout::PictureOverColour);
    // Once the mode is TopLeft, even a window with a picture gets PictureOverColour.
    settings.picture_mode = forms::PictureMode::TopLeft;
    QCOMPARE(toolkit::backgroundLayout(settings, true), BackgroundLayout::PictureOverColour);
}

QTEST_GUILESS_MAIN(TestForm)
#include "test_form.moc"
