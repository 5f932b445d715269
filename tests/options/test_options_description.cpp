// The options window's description as stored: every unit with its identifier, kind, container, place,
// size, flags and text, the containers' children lists, the window's settings, the effective settings
// of each kind, the login button's font record and the event bindings.
#include "forms/options_window.h"
#include "forms/registry.h"
#include "forms/rules.h"
#include "forms/windows.h"
#include "options_table.h"
#include "quorvane_artwork.h"
#include "recording_navigation.h"

#include <QStringEncoder>
#include <QTest>

namespace {

using forms::Kind;

using options_table::Row;
using options_table::Rows;

// Encodes a UTF-8 literal as GBK so that an expected text compares byte for byte with a stored
// GbkText. initTestCase fails the run first if Qt has no GBK encoder, so no comparison runs
// against an invalid encoder.
QByteArray gbkOf(const char* utf8) {
    QStringEncoder encoder("GBK");
    return encoder.encode(QString::fromUtf8(utf8));
}

// Wraps the stored bytes in a QByteArray so that QCOMPARE can print both sides when they differ.
QByteArray bytesOf(const forms::GbkText& text) {
    return QByteArray::fromStdString(text.bytes);
}

// The name must be one the window holds, because the optional index from indexOf is dereferenced
// without a check.
const forms::UnitDescription& unitNamed(const char* name) {
    return forms::OptionsWindow.units[*forms::OptionsWindow.indexOf(std::string_view(name))];
}

// Keeps the order of the names given, so comparing the result with a children list checks the
// order as well as which units are listed.
std::vector<forms::UnitId> idsOf(std::initializer_list<const char*> names) {
    std::vector<forms::UnitId> ids;
    for (const char* name : names)
        ids.push_back(unitNamed(name).id);
    return ids;
}

// S is chosen by the caller from unit.kind, so a null result means the unit stores settings of
// another type. Only buttons may carry a font record; for every other kind it must be empty.
template <class S> void checkTextAndFontOfKind(const forms::UnitDescription& unit, const Row& row) {
    const S* s = forms::settingsOf<S>(unit);
    QVERIFY2(s != nullptr, row.name);
    QCOMPARE(bytesOf(s->text), gbkOf(row.text));
    if (unit.kind != Kind::Button)
        QVERIFY2(s->font.empty(), row.name);
}

} // namespace

// Checks the stored description of the options window without building any widget. Each slot reads
// forms::OptionsWindow directly and changes nothing, so the slots do not depend on one another.
class OptionsDescriptionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theProgramRegistersIt();
    void windowUnitAndSettings();
    void controls_data();
    void controls();
    void containersListTheirChildrenInStoredOrder();
    void editBoxSettings();
    void checkAndRadioSettings();
    void groupBoxAndLabelSettings();
    void loginButtonFontRecord();
    void bindings();
    void onlyTheLoginButtonAsksForSomething();
};

// Every text comparison below goes through the GBK codec, so the whole run stops here when it is
// missing.
void OptionsDescriptionTest::initTestCase() {
    QVERIFY(QStringEncoder("GBK").isValid());
}

// The program's window list must contain the options window, and a registry must build from that
// list without a description error before it can be searched.
void OptionsDescriptionTest::theProgramRegistersIt() {
    const auto windows = forms::programWindows();
    QVERIFY(std::find(windows.begin(), windows.end(), &forms::OptionsWindow) != windows.end());
    forms::DescriptionError error;
    const auto registry = forms::Registry::build(windows, &error);
    QVERIFY2(registry.has_value(), error.message.c_str());
    // The registry is keyed by the first half of the window's ref.
    QCOMPARE(registry->find(0x52010008), &forms::OptionsWindow);
    // The second half of the ref is the window unit's own id, the same 0x06010007 that
    // windowUnitAndSettings checks as own.id.
    QCOMPARE(forms::OptionsWindow.ref(), (forms::WindowRef{0x52010008, 0x06010007}));
    QCOMPARE(forms::OptionsWindowRef, (forms::WindowRef{0x52010008, 0x06010007}));
}

void OptionsDescriptionTest::windowUnitAndSettings() {
    const forms::UnitDescription& own = forms::OptionsWindow.window();
    // units[0] is the window itself, so with 22 units there are 21 controls after it, and controls
    // maps Rows[i] to units[i + 1].
    QCOMPARE(forms::OptionsWindow.units.size(), std::size_t(22));
    QCOMPARE(own.kind, Kind::Window);
    QCOMPARE(own.id, forms::UnitId(0x06010007));
    QVERIFY(own.name.empty());
    // The four values go into one QRect so that a mismatch prints all of them together.
    QCOMPARE(QRect(own.left, own.top, own.width, own.height), QRect(50, 50, 406, 420));
    QVERIFY(own.visible);
    QVERIFY(!own.parent);

    const forms::WindowSettings& s = forms::OptionsWindow.windowSettings();
    QCOMPARE(bytesOf(s.title), QByteArray("Quorvane"));
    QCOMPARE(s.border_style, forms::BorderStyle::Fixed);
    QVERIFY(s.control_button);
    QVERIFY(s.minimize_button);
    QVERIFY(!s.maximize_button);
    QCOMPARE(s.start_position, forms::StartPosition::Centred);
    QCOMPARE(s.icon.bytes.size(), std::size_t(4286));
    // The icon's bytes are compared by address: the description points at the asset buffer itself
    // rather than holding its own copy.
    QCOMPARE(s.icon.bytes.data(), assets::QuorvaneIco.data());
    QCOMPARE(s.background_colour, forms::SystemDefault);
    QVERIFY(s.background_picture.empty());
    QCOMPARE(s.picture_mode, forms::PictureMode::Stretched);
    QVERIFY(s.esc_closes);
    QVERIFY(!s.enter_moves_focus);
    QVERIFY(s.show_in_taskbar);
    QVERIFY(!s.always_on_top);
}

void OptionsDescriptionTest::controls_data() {
    // One row per table entry, named after the unit, so a failing row names its control.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Rows)); ++i)
        QTest::newRow(Rows[i].name) << i;
}

void OptionsDescriptionTest::controls() {
    QFETCH(int, index);
    const Row& row = Rows[index];
    // Rows follows the unit order offset by one for the window unit; for example, Rows[0] is
    // compared with units[1].
    const forms::UnitDescription& unit = forms::OptionsWindow.units[std::size_t(index) + 1];
    QCOMPARE(QString::fromStdString(unit.name), QString::fromUtf8(row.name));
    QCOMPARE(unit.kind, row.kind);
    QCOMPARE(unit.id, row.id);
    // An empty parent string in the row means the control sits directly on the window and has no
    // parent id. Otherwise the parent is looked up by name, so the table never repeats ids.
    if (*row.parent == '\0')
        QVERIFY(!unit.parent);
    else
        QCOMPARE(unit.parent, std::optional<forms::UnitId>(unitNamed(row.parent).id));
    QCOMPARE(QRect(unit.left, unit.top, unit.width, unit.height),
             QRect(row.left, row.top, row.width, row.height));
    QVERIFY(unit.visible);
    QVERIFY(!unit.disabled);
    QCOMPARE(unit.tab_stop, row.tabStop);
    QCOMPARE(unit.tab_order, 0);
    QVERIFY(unit.comment.empty());
    QVERIFY(unit.tag.empty());
    QVERIFY(unit.mouse_pointer.empty());
    // Only group boxes may list children; their lists are checked in
    // containersListTheirChildrenInStoredOrder.
    if (unit.kind != Kind::GroupBox)
        QVERIFY(unit.children.empty());
    // Each of the six kinds the form uses is read through its own settings type; any other kind
    // fails the row.
    switch (unit.kind) {
    case Kind::EditBox: checkTextAndFontOfKind<forms::EditBoxSettings>(unit, row); break;
    case Kind::CheckBox: checkTextAndFontOfKind<forms::CheckBoxSettings>(unit, row); break;
    case Kind::RadioBox: checkTextAndFontOfKind<forms::RadioBoxSettings>(unit, row); break;
    case Kind::Label: checkTextAndFontOfKind<forms::LabelSettings>(unit, row); break;
    case Kind::Button: checkTextAndFontOfKind<forms::ButtonSettings>(unit, row); break;
    case Kind::GroupBox: checkTextAndFontOfKind<forms::GroupBoxSettings>(unit, row); break;
    default: QFAIL("a kind the form does not use");
    }
}

void OptionsDescriptionTest::containersListTheirChildrenInStoredOrder() {
    // The lists keep the stored order rather than sorting by name; for example, 分组框1 lists 单选框4
    // before 单选框1.
    QCOMPARE(unitNamed("分组框1").children,
             idsOf({"单选框4", "单选框3", "单选框2", "单选框1", "单选框6", "单选框5"}));
    QCOMPARE(unitNamed("分组框2").children, idsOf({"标签5"}));
    QCOMPARE(unitNamed("分组框3").children, idsOf({"选择框5", "选择框4", "选择框3"}));
    QCOMPARE(unitNamed("分组框4").children, idsOf({"选择框6"}));
}

void OptionsDescriptionTest::editBoxSettings() {
    for (const char* name : {"编辑框1", "编辑框2"}) {
        const auto* s = forms::settingsOf<forms::EditBoxSettings>(unitNamed(name));
        QVERIFY(s);
        QCOMPARE(s->border, forms::EditBorder::Sunken);
        QCOMPARE(s->text_colour, forms::Black);
        QCOMPARE(s->background_colour, forms::White);
        QVERIFY(s->hide_selection);
        QCOMPARE(s->max_length, 0);
        QVERIFY(!s->multi_line);
        QCOMPARE(s->alignment, forms::HAlign::Left);
        QCOMPARE(s->input_mode, forms::InputMode::Normal);
        QCOMPARE(s->case_conversion, forms::CaseConversion::None);
    }
}

// Radio settings are held through a CheckBoxSettings pointer, which compiles only because
// RadioBoxSettings converts to it. Both kinds are therefore checked with the same field list, and
// units of any other kind are skipped.
void OptionsDescriptionTest::checkAndRadioSettings() {
    for (const forms::UnitDescription& unit : forms::OptionsWindow.units) {
        const forms::CheckBoxSettings* s = nullptr;
        if (unit.kind == Kind::CheckBox)
            s = forms::settingsOf<forms::CheckBoxSettings>(unit);
        else if (unit.kind == Kind::RadioBox)
            s = forms::settingsOf<forms::RadioBoxSettings>(unit);
        else
            continue;
        QVERIFY2(s, unit.name.c_str());
        QVERIFY(!s->text_on_left);
        QCOMPARE(s->h_align, forms::HAlign::Left);
        QCOMPARE(s->v_align, forms::VAlign::Centre);
        QVERIFY(s->word_wrap);
        QCOMPARE(s->text_colour, forms::Black);
        QCOMPARE(s->background_colour, forms::SystemDefault);
        QVERIFY(!s->push_like);
        QVERIFY(!s->flat);
        // No check box or radio button starts checked, so the radio set opens with no choice made.
        QVERIFY(!s->checked);
    }
}

void OptionsDescriptionTest::groupBoxAndLabelSettings() {
    for (const char* name : {"分组框1", "分组框2", "分组框3", "分组框4"}) {
        const auto* s = forms::settingsOf<forms::GroupBoxSettings>(unitNamed(name));
        QVERIFY(s);
        QCOMPARE(s->alignment, forms::HAlign::Left);
        QCOMPARE(s->text_colour, forms::Black);
        QCOMPARE(s->background_colour, forms::SystemDefault);
    }
    for (const char* name : {"标签3", "标签5"}) {
        const auto* s = forms::settingsOf<forms::LabelSettings>(unitNamed(name));
        QVERIFY(s);
        QCOMPARE(s->text_colour, forms::Black);
        QCOMPARE(s->background_colour, forms::SystemDefault);
        QCOMPARE(s->h_align, forms::HAlign::Left);
        QCOMPARE(s->v_align, forms::VAlign::Centre);
        QVERIFY(!s->word_wrap);
    }
}

void OptionsDescriptionTest::loginButtonFontRecord() {
    // 按钮2 is the login button and the only unit whose font record is checked field by field.
    const auto* s = forms::settingsOf<forms::ButtonSettings>(unitNamed("按钮2"));
    QVERIFY(s);
    QCOMPARE(s->button_type, forms::ButtonType::Normal);
    QVERIFY(s->word_wrap);
    QVERIFY(!forms::isDefaultButton(unitNamed("按钮2")));
    // The record must be exactly LogFontRecordSize bytes long before parseFontRecord is asked to
    // read it.
    QCOMPARE(s->font.bytes.size(), forms::LogFontRecordSize);
    const auto font = forms::parseFontRecord(s->font);
    QVERIFY(font.has_value());
    QCOMPARE(font->height, -20);
    QCOMPARE(font->width, 0);
    QCOMPARE(font->escapement, 0);
    QCOMPARE(font->orientation, 0);
    QCOMPARE(font->weight, 700);
    QCOMPARE(font->italic, 0);
    QCOMPARE(font->underline, 0);
    QCOMPARE(font->strike_out, 0);
    QCOMPARE(font->char_set, 134);
    QCOMPARE(font->out_precision, 0);
    QCOMPARE(font->clip_precision, 0);
    QCOMPARE(font->quality, 0);
    QCOMPARE(font->pitch_and_family, 0);
    // A NUL first character means that no face name is stored.
    QCOMPARE(font->face_name[0], '\0');
    // The stored character set is not the one the font is made with.
    const auto made = forms::systemFont(s->font);
    // systemFont reads the same bytes, so it must succeed wherever parseFontRecord does.
    QVERIFY(made.has_value());
    // Only the character set is replaced; the height and weight are carried over from the record.
    QCOMPARE(made->char_set, forms::font_fields::DefaultCharSet);
    QCOMPARE(made->height, -20);
    QCOMPARE(made->weight, 700);
}

void OptionsDescriptionTest::bindings() {
    // unit name (empty: the window) -> the event numbers it binds, with the handler's argument count.
    const QMap<QString, QList<QPair<int, int>>> expected{
        {"", {{forms::event::Created, 0}}},        {"单选框3", {{forms::event::Clicked, 0}}},
        {"单选框6", {{forms::event::Clicked, 0}}}, {"选择框2", {{forms::event::Clicked, 0}}},
        {"选择框1", {{forms::event::Clicked, 0}}}, {"标签3", {{forms::event::Feedback, 2}}},
        {"按钮2", {{forms::event::Clicked, 0}}},
    };
    // Every unit's bindings are collected under its name, with the window under its empty name.
    // QMap compares both keys and lists in order, so an extra or missing binding, another event or
    // a handler of another arity all fail.
    QMap<QString, QList<QPair<int, int>>> actual;
    for (const forms::UnitDescription& unit : forms::OptionsWindow.units)
        for (const forms::EventBinding& binding : unit.bindings)
            actual[QString::fromStdString(unit.name)].append(
                {binding.event, int(forms::arityOf(binding.handler))});
    QCOMPARE(actual, expected);
}

// Every handler of the form does nothing, except the login button's: it asks for one notice over the
// form that says what the program does not do, and opens no window.
void OptionsDescriptionTest::onlyTheLoginButtonAsksForSomething() {
    // Collects the notices and window loads that the handlers ask for while it lives; both are
    // read below.
    RecordingNavigation navigation;
    // Two-argument handlers (the label's feedback) get these two values, and every other handler
    // gets an empty span matching its arity of 0.
    const std::int32_t feedback[] = {1, 2};
    for (const forms::UnitDescription& unit : forms::OptionsWindow.units)
        for (const forms::EventBinding& binding : unit.bindings)
            if (unit.name != "按钮2")
                forms::invoke(binding.handler, forms::arityOf(binding.handler) == 2
                                                   ? std::span<const std::int32_t>(feedback)
                                                   : std::span<const std::int32_t>());
    // After every handler except the login button's has run, nothing has been asked for.
    QVERIFY(navigation.notices.empty());
    // The login button has one binding, a click with arity 0, so it is invoked with no arguments.
    forms::invoke(unitNamed("按钮2").bindings.front().handler, {});
    QVERIFY(navigation.loads.empty());
    QCOMPARE(navigation.notices.size(), std::size_t{1});
    const RecordingNavigation::Notice& notice = navigation.notices.front();
    // The notice is owned by the options window, so it belongs to that window rather than standing
    // alone.
    QCOMPARE(notice.owner, forms::OptionsWindowRef);
    QCOMPARE(QStringDecoder("GBK").decode(QByteArray::fromStdString(notice.title.bytes)),
             QString("Quorvane"));
    const QString text = QStringDecoder("GBK").decode(QByteArray::fromStdString(notice.text.bytes));
    // Only two phrases of the text are checked, and the decoded text is printed when either is
    // missing.
    QVERIFY2(text.contains("不连接任何服务") && text.contains("不登录任何账号"), qPrintable(text));
}

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(OptionsDescriptionTest)
#include "test_options_description.moc"
