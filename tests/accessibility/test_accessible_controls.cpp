// Both windows as the Qt backend shows them to assistive technology, on the offscreen platform: every
// control's role, name and state, the tree without decoration, the labels of the edit boxes, the
// reader's actions, which click as the mouse does, and the edit box's text as a reader reads and
// changes it.
#include "forms/event.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "toolkit/backend.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// Registers QAccessible::Role with the meta-type system so it can serve as a QTest data column and
// be fetched.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// The clicked events raised, by unit name, in order.
class RecordingSink final : public toolkit::EventSink {
public:
    // Holds a reference, not a copy: the description must outlive the sink, which the test ensures
    // by passing its own m_description member.
    explicit RecordingSink(const forms::WindowDescription& description) : m_description(description) {}
    void deliver(forms::WindowId /*window*/, forms::UnitId unit, std::int32_t event,
                 std::span<const std::int32_t> /*args*/) override {
        // Only clicked events are recorded; everything else the backend delivers is dropped.
        if (event != forms::event::Clicked)
            return;
        // A unit the description does not know, or the one at index 0, records nothing; names come
        // from the description, not from the widget.
        if (const auto index = m_description.indexOf(unit); index && *index != 0)
            clicked << QString::fromStdString(m_description.units[*index].name);
    }
    void windowDestroyed(forms::WindowId /*window*/) override {}

    // Appended in delivery order, so comparisons check both which controls clicked and in what
    // sequence.
    QStringList clicked;

private:
    const forms::WindowDescription& m_description;
};

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QAccessibleInterface* iface) {
    return iface != nullptr ? iface->text(QAccessible::Name) : QString("<none>");
}

QStringList namesOfChildren(QAccessibleInterface* iface) {
    QStringList names;
    // Children come in the order the interface indexes them, which the window tests compare
    // exactly.
    for (int i = 0; i < iface->childCount(); ++i)
        names << nameOf(iface->child(i));
    return names;
}

QList<QAccessibleInterface*> related(QAccessibleInterface* iface, QAccessible::Relation relation) {
    QList<QAccessibleInterface*> others;
    // Each relation comes paired with its kind; only the other end is kept.
    for (const auto& [other, kind] : iface->relations(relation))
        others << other;
    return others;
}

} // namespace

class AccessibleControlsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void everyControlHasItsRoleAndName_data();
    void everyControlHasItsRoleAndName();
    void windowsAreFramesWithoutTheirDecoration();
    void editBoxesAndTheirLabelsPointAtEachOther();
    void readerPressesTwoRadioButtons_data();
    void readerPressesTwoRadioButtons();
    void readerTogglesACheckBoxAsAClick();
    void readerPressesPushButtons_data();
    void readerPressesPushButtons();
    void disabledButtonOffersNoClick();
    void editBoxTextAsAReaderReadsIt();
    void editBoxTextAsAReaderChangesIt();

private:
    toolkit::qt::Window* open(const forms::WindowDescription& description);
    QWidget* control(const char* name) const { return m_window->control(name); }
    QAccessibleInterface* accessibleControl(const char* name) const { return accessible(control(name)); }
    QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(control(name)); }

    std::unique_ptr<toolkit::qt::QtBackend> m_backend;
    std::unique_ptr<RecordingSink> m_sink;
    // Becomes null once the window object is deleted, which cleanup checks after the backend goes.
    QPointer<toolkit::qt::Window> m_window;
    // The test's own copy of the description opened last; the sink refers to it, so a caller's
    // local description, as in disabledButtonOffersNoClick, need not outlive open.
    forms::WindowDescription m_description;
};

// Each call builds a fresh backend and sink for one window, shows it at its start position and
// waits until it is active; it returns nullptr if the backend made no window for the description's
// id or activation timed out, which the tests turn into a failure with QVERIFY.
toolkit::qt::Window* AccessibleControlsTest::open(const forms::WindowDescription& description) {
    m_description = description;
    m_backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    m_backend->setSoundPlayer(nullptr);
    // Created after m_description is assigned, so the reference it holds sees this window's units.
    m_sink = std::make_unique<RecordingSink>(m_description);
    toolkit::LiveWindow* live = m_backend->build(m_description, *m_sink);
    m_window = m_backend->window(m_description.id);
    if (m_window == nullptr)
        return nullptr;
    live->showAtStartPosition();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

// QTest runs this after every test function. The backend goes before the sink it delivers to, and
// its destruction must take the window with it.
void AccessibleControlsTest::cleanup() {
    m_backend.reset();
    m_sink.reset();
    QVERIFY(m_window.isNull());
}

// Each row names the window, the unit, and the role and accessible name a reader should get; the
// grouping boxes have no name.
void AccessibleControlsTest::everyControlHasItsRoleAndName_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    const struct {
        bool start;
        const char* unit;
        QAccessible::Role role;
        const char* name;
    } rows[] = {
        {true, "透明标签1", QAccessible::Heading, "直播人气协议"},
        {true, "超级按钮1", QAccessible::PushButton, "启动协议"},
        {false, "选择框6", QAccessible::CheckBox, "单作品链接"},
        {false, "单选框4", QAccessible::RadioButton, "100人"},
        {false, "单选框3", QAccessible::RadioButton, "500人"},
        {false, "单选框2", QAccessible::RadioButton, "200人"},
        {false, "单选框1", QAccessible::RadioButton, "50人"},
        {false, "编辑框2", QAccessible::EditableText, "单作品链接"},
        {false, "选择框5", QAccessible::CheckBox, "+评论"},
        {false, "选择框4", QAccessible::CheckBox, "+粉丝"},
        {false, "选择框3", QAccessible::CheckBox, "+双击"},
        {false, "标签5", QAccessible::StaticText, "输入快手ID号码.以下操作为所有作品"},
        {false, "单选框6", QAccessible::RadioButton, "2000人"},
        {false, "单选框5", QAccessible::RadioButton, "1000人"},
        {false, "选择框2", QAccessible::CheckBox, "所有作品"},
        {false, "选择框1", QAccessible::CheckBox, "直播人气.挂机人数"},
        {false, "标签3", QAccessible::StaticText, "快手ID号码"},
        {false, "编辑框1", QAccessible::EditableText, "快手ID号码"},
        {false, "按钮2", QAccessible::PushButton, "点击登录"},
        {false, "分组框1", QAccessible::Grouping, ""},
        {false, "分组框4", QAccessible::Grouping, ""},
    };
    for (const auto& row : rows)
        QTest::newRow(row.unit) << row.start << QString::fromUtf8(row.unit) << row.role
                                << QString::fromUtf8(row.name);
}

void AccessibleControlsTest::everyControlHasItsRoleAndName() {
    QFETCH(bool, start);
    QFETCH(QString, unit);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QVERIFY(open(start ? forms::StartWindow : forms::OptionsWindow));
    QAccessibleInterface* iface = accessibleControl(unit.toUtf8().constData());
    QVERIFY(iface != nullptr && iface->isValid());
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    const QAccessible::State state = iface->state();
    QVERIFY(!state.invisible);
    // Only controls a user acts on take the focus; heading, static text and grouping do not.
    const bool takesFocus =
        role != QAccessible::Heading && role != QAccessible::StaticText && role != QAccessible::Grouping;
    QCOMPARE(bool(state.focusable), takesFocus);
    // Only check boxes and radio buttons are checkable, and none starts checked.
    QCOMPARE(bool(state.checkable), role == QAccessible::CheckBox || role == QAccessible::RadioButton);
    QCOMPARE(bool(state.checked), false);
    // The text on screen keeps its spaces; only the reader hears them taken out.
    if (auto* shown = qobject_cast<QAbstractButton*>(iface->object());
        shown && role == QAccessible::RadioButton)
        QVERIFY(shown->text().startsWith(' '));
}

void AccessibleControlsTest::windowsAreFramesWithoutTheirDecoration() {
    QVERIFY(open(forms::StartWindow));
    QAccessibleInterface* start = accessible(m_window);
    QCOMPARE(start->role(), QAccessible::Window);
    QCOMPARE(start->text(QAccessible::Name), QString("Quorvane"));
    // The white ring is drawn for the eye only: a reader walking the window never meets it.
    QCOMPARE(namesOfChildren(start), (QStringList{"直播人气协议", "启动协议"}));
    // The ring still has an interface, but with no role, marked invisible, and absent from its
    // window's children.
    QAccessibleInterface* ring = accessibleControl("外形框1");
    QCOMPARE(ring->role(), QAccessible::NoRole);
    QVERIFY(ring->state().invisible);
    QCOMPARE(start->indexOfChild(ring), -1);
    QAccessibleInterface* heading = accessibleControl("透明标签1");
    // The heading is first among the start window's children and its parent points back, so
    // walking down and up agree; it is read-only.
    QCOMPARE(start->indexOfChild(heading), 0);
    QCOMPARE(heading->parent(), start);
    QVERIFY(heading->state().readOnly);
    // Destroying the first backend before opening the second leaves only the options window, so
    // m_window and the queries that follow refer to it.
    m_backend.reset();

    QVERIFY(open(forms::OptionsWindow));
    QAccessibleInterface* options = accessible(m_window);
    QCOMPARE(namesOfChildren(options), (QStringList{"单作品链接", "所有作品", "直播人气.挂机人数",
                                                    "快手ID号码", "快手ID号码", "点击登录", "", "", "", ""}));
    // Each radio button lies in the grouping of its set, with the rest of the set and nothing else.
    QAccessibleInterface* audience = accessibleControl("分组框1");
    QCOMPARE(namesOfChildren(audience), (QStringList{"100人", "500人", "200人", "50人", "2000人", "1000人"}));
    // Both directions must agree for every radio button: child(i) gives a radio button whose
    // parent is the grouping and whose index is i.
    for (int i = 0; i < audience->childCount(); ++i) {
        QAccessibleInterface* radio = audience->child(i);
        QCOMPARE(radio->role(), QAccessible::RadioButton);
        QCOMPARE(radio->parent(), audience);
        QCOMPARE(audience->indexOfChild(radio), i);
    }
    QCOMPARE(namesOfChildren(accessibleControl("分组框4")), QStringList{"单作品链接"});
    QCOMPARE(accessibleControl("按钮2")->childCount(), 0);
    // Indices outside 0 to 5 give no child rather than wrapping or failing.
    QVERIFY(audience->child(6) == nullptr && audience->child(-1) == nullptr);
}

void AccessibleControlsTest::editBoxesAndTheirLabelsPointAtEachOther() {
    QVERIFY(open(forms::OptionsWindow));
    const struct {
        const char* edit;
        const char* label;
    } pairs[] = {{"编辑框1", "标签3"}, {"编辑框2", "选择框6"}};
    // Each edit box and its label must point at each other, one each way, and neither carries the
    // reverse relation.
    for (const auto& pair : pairs) {
        QAccessibleInterface* edit = accessibleControl(pair.edit);
        QAccessibleInterface* label = accessibleControl(pair.label);
        QCOMPARE(related(edit, QAccessible::Label), QList{label});
        QCOMPARE(related(label, QAccessible::Labelled), QList{edit});
        QVERIFY(related(edit, QAccessible::Labelled).isEmpty());
        QVERIFY(related(label, QAccessible::Label).isEmpty());
    }
    // A push button and a label that labels no edit box carry no relations at all.
    QVERIFY(accessibleControl("按钮2")->relations().isEmpty());
    QVERIFY(accessibleControl("标签5")->relations().isEmpty());
}

void AccessibleControlsTest::readerPressesTwoRadioButtons_data() {
    QTest::addColumn<QString>("action");
    // The same test runs with each action name, since a reader may send either to a radio button.
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
}

void AccessibleControlsTest::readerPressesTwoRadioButtons() {
    QFETCH(QString, action);
    QVERIFY(open(forms::OptionsWindow));
    QAccessibleActionInterface* first = accessibleControl("单选框1")->actionInterface();
    QAccessibleActionInterface* second = accessibleControl("单选框6")->actionInterface();
    QVERIFY(first != nullptr && second != nullptr);
    QVERIFY(first->actionNames().contains(action));
    first->doAction(action);
    // QTRY_ polls while the event loop runs, as the action's effect may arrive only through it.
    QTRY_VERIFY(button("单选框1")->isChecked());
    second->doAction(action);
    QTRY_VERIFY(button("单选框6")->isChecked());
    // Checking the second radio button unchecks the first, since both belong to one set; the
    // accessible checked state follows the widgets.
    QVERIFY(!button("单选框1")->isChecked());
    QVERIFY(accessibleControl("单选框6")->state().checked);
    QVERIFY(!accessibleControl("单选框1")->state().checked);
    // As a click does, the action on a checked radio button keeps it checked and raises clicked again.
    second->doAction(action);
    QTRY_COMPARE(m_sink->clicked, (QStringList{"单选框1", "单选框6", "单选框6"}));
    QVERIFY(button("单选框6")->isChecked());
    // The other four radio buttons of the set stay unchecked through all three actions.
    for (const char* other : {"单选框2", "单选框3", "单选框4", "单选框5"})
        QVERIFY2(!button(other)->isChecked(), other);
}

void AccessibleControlsTest::readerTogglesACheckBoxAsAClick() {
    QVERIFY(open(forms::OptionsWindow));
    QAccessibleActionInterface* box = accessibleControl("选择框1")->actionInterface();
    // Press comes first and toggle second among the action names; either one flips the check box.
    QCOMPARE(box->actionNames().mid(0, 2), (QStringList{QAccessibleActionInterface::pressAction(),
                                                        QAccessibleActionInterface::toggleAction()}));
    box->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(button("选择框1")->isChecked());
    box->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!button("选择框1")->isChecked());
    // Each action raises clicked once, as a mouse click would.
    QTRY_COMPARE(m_sink->clicked, (QStringList{"选择框1", "选择框1"}));
    // Another check box is untouched.
    QVERIFY(!button("选择框2")->isChecked());
}

void AccessibleControlsTest::readerPressesPushButtons_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("unit");
    QTest::newRow("start button") << true << "超级按钮1";
    QTest::newRow("login button") << false << "按钮2";
}

// Through the event loop, so that a handler that opens a window or a notice never keeps the reader
// waiting for its answer.
void AccessibleControlsTest::readerPressesPushButtons() {
    QFETCH(bool, start);
    QFETCH(QString, unit);
    QVERIFY(open(start ? forms::StartWindow : forms::OptionsWindow));
    QAccessibleActionInterface* pushed = accessibleControl(unit.toUtf8().constData())->actionInterface();
    // Push buttons offer no toggle action, only press.
    QVERIFY(!pushed->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    pushed->doAction(QAccessibleActionInterface::pressAction());
    // Nothing is recorded right after doAction: the click waits for the event loop, which
    // QTRY_COMPARE then runs.
    QVERIFY(m_sink->clicked.isEmpty());
    QTRY_COMPARE(m_sink->clicked, QStringList{unit});
    // Pressed again, it is answered in turn: by the end of that click the first press has raised
    // clicked once and no more.
    QAbstractButton* pressed = button(unit.toUtf8().constData());
    pushed->doAction(QAccessibleActionInterface::pressAction());
    // Waits until at least two clicks have arrived and the button is up again, then checks that
    // there are exactly two.
    QTRY_VERIFY(m_sink->clicked.size() >= 2 && !pressed->isDown());
    QCOMPARE(m_sink->clicked, (QStringList{unit, unit}));
}

void AccessibleControlsTest::disabledButtonOffersNoClick() {
    forms::WindowDescription disabled = forms::OptionsWindow;
    // The copy is changed while the OptionsWindow description stays as it is; indexOf is assumed
    // to find the login button.
    disabled.units[*disabled.indexOf("按钮2")].disabled = true;
    QVERIFY(open(disabled));
    QAccessibleInterface* login = accessibleControl("按钮2");
    QVERIFY(login->state().disabled);
    // A disabled button lists no actions, and a press sent anyway must raise nothing.
    QVERIFY(login->actionInterface()->actionNames().isEmpty());
    login->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A press on another control right after it is answered in turn; a click of the login button would
    // have come first.
    accessibleControl("选择框1")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // An exact comparison: had the login press clicked, its name would stand before this one.
    QTRY_COMPARE(m_sink->clicked, QStringList{"选择框1"});
}

void AccessibleControlsTest::editBoxTextAsAReaderReadsIt() {
    QVERIFY(open(forms::OptionsWindow));
    auto* edit = qobject_cast<QLineEdit*>(control("编辑框1"));
    QAccessibleInterface* iface = accessible(edit);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text != nullptr);
    QVERIFY(iface->state().editable && !iface->state().readOnly);
    edit->setFocus();
    // Eight characters are typed, so the caret ends at offset 8, the count of characters.
    QTest::keyClicks(edit, "12345678");
    QCOMPARE(iface->text(QAccessible::Value), QString("12345678"));
    QCOMPARE(iface->text(QAccessible::Name), QString("快手ID号码"));
    QCOMPARE(text->characterCount(), 8);
    // The end offset is exclusive: offsets 2, 3 and 4 of 12345678 give 345.
    QCOMPARE(text->text(2, 5), QString("345"));
    QCOMPARE(text->cursorPosition(), 8);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    // Two Shift+Left presses from the end select offsets 6 to 8.
    QCOMPARE(std::pair(start, end), std::pair(6, 8));
    // Selecting 1 to 3 gives the characters at offsets 1 and 2, which read 23; removing it leaves
    // no selection.
    text->setSelection(0, 1, 3);
    QCOMPARE(edit->selectedText(), QString("23"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    // "At the caret" in the offset queries.
    text->setCursorPosition(4);
    // With the caret at 4, the character there is the fifth digit, 5.
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QString("5"));
    // Each character's rectangle follows the one before it (advances are rounded to whole pixels), and
    // a point inside it finds it again.
    QRect before;
    for (int offset = 0; offset < 8; ++offset) {
        const QRect r = text->characterRect(offset);
        QVERIFY2(r.width() > 0 && r.height() > 0, qPrintable(QString::number(offset)));
        // Each rectangle is in global coordinates and its centre falls inside the edit box's
        // screen area.
        QVERIFY(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(r.center()));
        if (offset > 0)
            QVERIFY(r.left() > before.left() && qAbs(r.left() - (before.right() + 1)) <= 1);
        // A point a quarter width left of the centre still finds the same offset, so hits near
        // boundaries are not shifted by one.
        QCOMPARE(text->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), offset);
        before = r;
    }
    // Offset 8 lies past the last character and has no rectangle.
    QVERIFY(text->characterRect(8).isNull());
}

void AccessibleControlsTest::editBoxTextAsAReaderChangesIt() {
    QVERIFY(open(forms::OptionsWindow));
    auto* edit = qobject_cast<QLineEdit*>(control("编辑框2"));
    QAccessibleInterface* iface = accessible(edit);
    QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
    QVERIFY(editable != nullptr);
    editable->insertText(0, "https://example.invalid");
    QCOMPARE(edit->text(), QString("https://example.invalid"));
    editable->replaceText(8, 15, "sample");
    QCOMPARE(edit->text(), QString("https://sample.invalid"));
    editable->deleteText(14, 22);
    QCOMPARE(edit->text(), QString("https://sample"));
    iface->setText(QAccessible::Value, "other");
    QCOMPARE(edit->text(), QString("other"));
    // A reader's change is the user's: it can be undone.
    edit->undo();
    QCOMPARE(edit->text(), QString("https://sample"));
}

// QTEST_MAIN supplies main, creating the application and running every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(AccessibleControlsTest)
#include "test_accessible_controls.moc"
