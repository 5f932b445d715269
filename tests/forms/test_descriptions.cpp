// The program's own descriptions: that they are readable, what they hold, and that every kind of fault
// in a broken copy of them makes the whole set unreadable, naming the unit at fault.
#include "forms/options_window.h"
#include "forms/registry.h"
#include "forms/rules.h"
#include "forms/start_window.h"
#include "forms/windows.h"
#include "quorvane_artwork.h"
#include "recording_navigation.h"
#include "toolkit/qt/text.h"

#include <QRegularExpression>
#include <QTest>

using Windows = std::vector<forms::WindowDescription>;
using Break = void (*)(Windows&);
// Registering the function-pointer type lets QTest data columns hold it, so each row can carry a
// captureless lambda that changes a copy of the descriptions in place.
Q_DECLARE_METATYPE(Break)

namespace {

// These are the identifiers of the start window's units that the rows refer to. Group is not in
// the start window: addGroupBox appends it only in the rows that need a container.
constexpr forms::UnitId Heading = 0x16010029;
constexpr forms::UnitId StartButton = 0x16010024;
constexpr forms::UnitId Ring = 0x16010088;
constexpr forms::UnitId Group = 0x16010100;

// These handlers take zero, two or three std::int32_t arguments. Rows bind them to events to check
// that a binding whose handler has the wrong number of arguments is rejected.
void noArguments() {}
void twoArguments(std::int32_t, std::int32_t) {}
void threeArguments(std::int32_t, std::int32_t, std::int32_t) {}

// Returns a reference, so the lambdas change the unit inside the vector itself. indexOf's result
// is dereferenced unchecked, so the caller must pass an id that the given window holds.
forms::UnitDescription& unit(Windows& windows, forms::UnitId id, std::size_t window = 0) {
    return windows[window].units[*windows[window].indexOf(id)];
}

// A second window like the start window, with identifiers of its own.
forms::WindowDescription secondWindow() {
    // The copy keeps every kind, setting and binding of the start window; only identifiers change,
    // so any fault a row later reports comes from that row's own change.
    forms::WindowDescription copy = forms::StartWindow;
    copy.id = 0x52010002;
    // units[0] is the window's own unit and gets its own identifier. The loop therefore starts at
    // 1 and shifts each control, for example StartButton 0x16010024 to 0x16020024, which is the id
    // the cross-window duplicate row looks up in window 1.
    copy.units[0].id = 0x06010002;
    for (std::size_t i = 1; i < copy.units.size(); ++i)
        copy.units[i].id += 0x00010000;
    return copy;
}

// The GroupBox is appended with no parent and no children. Each caller sets both sides of the
// relation, because the rows test that a parent and its children lists must agree.
void addGroupBox(forms::WindowDescription& window, forms::UnitId id) {
    window.units.push_back({.kind = forms::Kind::GroupBox,
                            .id = id,
                            .name = "分组框1",
                            .left = 10,
                            .top = 100,
                            .width = 100,
                            .height = 80,
                            .settings = forms::GroupBoxSettings{}});
}

// forms::validate takes pointers to descriptions. Because windows is const and is not resized
// here, the pointers stay valid for the whole call.
std::optional<forms::DescriptionError> validate(const Windows& windows) {
    std::vector<const forms::WindowDescription*> pointers;
    for (const auto& window : windows)
        pointers.push_back(&window);
    return forms::validate(pointers);
}

QString decoded(const forms::GbkText& text) {
    return toolkit::qt::decodeGbk(text);
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the suffix runs once per row, reading that row with QFETCH.
class DescriptionsTest : public QObject {
    Q_OBJECT
private slots:
    void programDescriptionsAreReadable();
    void wellFormedVariationsAreReadable_data();
    void wellFormedVariationsAreReadable();
    void brokenCopyIsUnreadable_data();
    void brokenCopyIsUnreadable();
    void brokenCopyBuildsNoRegistry();

    void startWindowUnits_data();
    void startWindowUnits();
    void startWindowSettings();
    void startWindowTextsDecodeFromGbk();
    void undecodableGbkBytesBecomeReplacements_data();
    void undecodableGbkBytesBecomeReplacements();
    void aCutOffTextLeavesNothingForTheNext();
    void startWindowBindings();
};

// The pointer comparison shows that the program's list refers to the StartWindow object itself,
// placed first, not to a copy of it. The same list must pass validation and build a registry.
void DescriptionsTest::programDescriptionsAreReadable() {
    const auto windows = forms::programWindows();
    QVERIFY(!windows.empty());
    QCOMPARE(windows.front(), &forms::StartWindow);
    const auto error = forms::validate(windows);
    QVERIFY2(!error, error ? error->message.c_str() : "");
    QVERIFY(forms::Registry::build(windows).has_value());
}

// Each row must be accepted. The reordered row lists Ring before StartButton while the units
// appear in the opposite order, so a children list need not follow unit order. The last row shows
// that several correct bindings of one event are allowed.
void DescriptionsTest::wellFormedVariationsAreReadable_data() {
    QTest::addColumn<Break>("change");
    QTest::newRow("unchanged") << Break{[](Windows&) {}};
    QTest::newRow("a second window with identifiers of its own")
        << Break{[](Windows& w) { w.push_back(secondWindow()); }};
    QTest::newRow("a GroupBox with children listed in another order") << Break{[](Windows& w) {
        addGroupBox(w[0], Group);
        unit(w, StartButton).parent = Group;
        unit(w, Ring).parent = Group;
        unit(w, Group).children = {Ring, StartButton};
    }};
    QTest::newRow("a second binding of the same event") << Break{[](Windows& w) {
        unit(w, StartButton).bindings.push_back({forms::event::Clicked, noArguments});
    }};
}

void DescriptionsTest::wellFormedVariationsAreReadable() {
    QFETCH(Break, change);
    // Every row starts from a fresh copy of the start window, so one row's change never reaches
    // the next.
    Windows windows{forms::StartWindow};
    change(windows);
    const auto error = validate(windows);
    QVERIFY2(!error, error ? error->message.c_str() : "");
}

// Each row breaks exactly one rule. mentions holds substrings that the error message must contain,
// such as the identifier or name of the unit at fault and the wording of the fault.
void DescriptionsTest::brokenCopyIsUnreadable_data() {
    QTest::addColumn<Break>("breakIt");
    QTest::addColumn<QStringList>("mentions"); // what the message must name: the unit and the fault

    // The first rows give a window, an own unit or a control an identifier belonging to another
    // category. The message must quote the offending identifier in lowercase hexadecimal.
    QTest::newRow("window identifier of a control")
        << Break{[](Windows& w) { w[0].id = 0x16010001; }} << QStringList{"0x16010001"};
    QTest::newRow("window identifier of a window's own unit")
        << Break{[](Windows& w) { w[0].id = 0x06010001; }} << QStringList{"0x06010001"};
    QTest::newRow("own unit with a control identifier")
        << Break{[](Windows& w) { w[0].units[0].id = 0x16010000; }} << QStringList{"0x16010000"};
    QTest::newRow("own unit with a window identifier")
        << Break{[](Windows& w) { w[0].units[0].id = 0x52010000; }} << QStringList{"0x52010000"};
    QTest::newRow("control with an own-unit identifier")
        << Break{[](Windows& w) { unit(w, StartButton).id = 0x06010024; }}
        << QStringList{"0x06010024", "超级按钮1"};
    QTest::newRow("control with a window identifier")
        << Break{[](Windows& w) { unit(w, Heading).id = 0x52010029; }}
        << QStringList{"0x52010029", "透明标签1"};
    QTest::newRow("control with an identifier of no category")
        << Break{[](Windows& w) { unit(w, Ring).id = 0x17010088; }} << QStringList{"0x17010088", "外形框1"};

    // Duplicate rows must name the unit and the repeated identifier. When the clash spans windows,
    // the message must also name the second window, 0x52010002, where the repeat was found.
    QTest::newRow("duplicate control within a window")
        << Break{[](Windows& w) { unit(w, Ring).id = StartButton; }}
        << QStringList{"外形框1", "0x16010024", "标识符重复"};
    QTest::newRow("duplicate control across windows") << Break{[](Windows& w) {
        w.push_back(secondWindow());
        unit(w, StartButton + 0x00010000, 1).id = StartButton;
    }} << QStringList{"0x52010002", "超级按钮1", "0x16010024", "标识符重复"};
    QTest::newRow("duplicate own unit across windows") << Break{[](Windows& w) {
        w.push_back(secondWindow());
        w[1].units[0].id = forms::StartWindowRef.unit;
    }} << QStringList{"0x52010002", "0x06010000", "标识符重复"};
    QTest::newRow("duplicate window identifier") << Break{[](Windows& w) {
        w.push_back(secondWindow());
        w[1].id = forms::StartWindowRef.window;
    }} << QStringList{"0x52010001", "标识符重复"};

    // Parent rows require the parent to be a GroupBox in the same window. A GroupBox with that id
    // in window 1 still fails for a unit of window 0, and the message names window 0x52010001.
    QTest::newRow("parent that does not exist")
        << Break{[](Windows& w) { unit(w, StartButton).parent = 0x16019999; }}
        << QStringList{"超级按钮1", "0x16019999", "父单元"};
    QTest::newRow("parent that is no GroupBox") << Break{[](Windows& w) {
        unit(w, StartButton).parent = Ring;
        unit(w, Ring).children = {StartButton};
    }} << QStringList{"超级按钮1", "0x16010088", "父单元"};
    QTest::newRow("parent that is the window's own unit") << Break{[](Windows& w) {
        unit(w, StartButton).parent = forms::StartWindowRef.unit;
        w[0].units[0].children = {StartButton};
    }} << QStringList{"超级按钮1", "0x06010000", "父单元"};
    QTest::newRow("parent that is a GroupBox of another window") << Break{[](Windows& w) {
        w.push_back(secondWindow());
        addGroupBox(w[1], 0x16020100);
        unit(w, StartButton).parent = 0x16020100;
    }} << QStringList{"0x52010001", "超级按钮1", "0x16020100", "父单元"};
    QTest::newRow("GroupBox that is its own parent") << Break{[](Windows& w) {
        addGroupBox(w[0], Group);
        unit(w, Group).parent = Group;
        unit(w, Group).children = {Group};
    }} << QStringList{"分组框1", "父单元"};

    // Children rows require every unit whose parent is the GroupBox to be listed exactly once, and
    // nothing else. Leaving out Ring, listing StartButton while it still has no parent, or listing
    // it twice each fails.
    QTest::newRow("GroupBox that leaves out a child") << Break{[](Windows& w) {
        addGroupBox(w[0], Group);
        unit(w, StartButton).parent = Group;
        unit(w, Ring).parent = Group;
        unit(w, Group).children = {StartButton};
    }} << QStringList{"分组框1", "子单元"};
    QTest::newRow("GroupBox that lists a unit on the window") << Break{[](Windows& w) {
        addGroupBox(w[0], Group);
        unit(w, Group).children = {StartButton};
    }} << QStringList{"分组框1", "子单元"};
    QTest::newRow("GroupBox that lists a child twice") << Break{[](Windows& w) {
        addGroupBox(w[0], Group);
        unit(w, StartButton).parent = Group;
        unit(w, Group).children = {StartButton, StartButton};
    }} << QStringList{"分组框1", "子单元"};
    QTest::newRow("children on a unit that is no container")
        << Break{[](Windows& w) { unit(w, Ring).children = {StartButton}; }}
        << QStringList{"外形框1", "子单元"};
    QTest::newRow("children on the window's own unit")
        << Break{[](Windows& w) { w[0].units[0].children = {Heading}; }}
        << QStringList{"0x06010000", "子单元"};

    // 0x00010099 is not a known kind and must appear in the message. Kind 0 must be reported as
    // unknown as well, and a control may not take the window's kind.
    QTest::newRow("unknown kind") << Break{[](Windows& w) {
        unit(w, Ring).kind = static_cast<forms::Kind>(0x00010099);
    }} << QStringList{"外形框1", "种类", "0x00010099", "未知"};
    QTest::newRow("kind 0") << Break{[](Windows& w) { unit(w, Heading).kind = static_cast<forms::Kind>(0); }}
                            << QStringList{"透明标签1", "种类", "未知"};
    QTest::newRow("a control of kind window") << Break{[](Windows& w) {
        unit(w, Ring).kind = forms::Kind::Window;
        unit(w, Ring).settings = forms::WindowSettings{};
    }} << QStringList{"外形框1", "控件的种类是窗口"};
    QTest::newRow("own unit of a control kind") << Break{[](Windows& w) {
        w[0].units[0].kind = forms::Kind::Label;
        w[0].units[0].settings = forms::LabelSettings{};
    }} << QStringList{"0x06010000", "不是窗口种类"};

    // Each settings row keeps the unit's kind but stores the settings variant of a different kind,
    // so validation must compare the kind against the variant it holds.
    QTest::newRow("TransLabel with Label settings")
        << Break{[](Windows& w) { unit(w, Heading).settings = forms::LabelSettings{}; }}
        << QStringList{"透明标签1", "设置"};
    QTest::newRow("SuperBtn with Button settings")
        << Break{[](Windows& w) { unit(w, StartButton).settings = forms::ButtonSettings{}; }}
        << QStringList{"超级按钮1", "设置"};
    QTest::newRow("RadioBox with CheckBox settings") << Break{[](Windows& w) {
        unit(w, Ring).kind = forms::Kind::RadioBox;
        unit(w, Ring).settings = forms::CheckBoxSettings{};
    }} << QStringList{"外形框1", "设置"};
    QTest::newRow("window with control settings")
        << Break{[](Windows& w) { w[0].units[0].settings = forms::TransLabelSettings{}; }}
        << QStringList{"0x06010000", "设置"};

    // Each row casts a value outside the enumerators that are drawn. The message must quote the
    // setting's field name and the raw value, for example 值 1 for the cast shape.
    QTest::newRow("ShapeBox of a shape nothing draws") << Break{[](Windows& w) {
        std::get<forms::ShapeBoxSettings>(unit(w, Ring).settings).shape = static_cast<forms::Shape>(1);
    }} << QStringList{"外形框1", "shape", "值 1", "无法显示"};
    QTest::newRow("window picture mode nothing draws") << Break{[](Windows& w) {
        std::get<forms::WindowSettings>(w[0].units[0].settings).picture_mode =
            static_cast<forms::PictureMode>(2);
    }} << QStringList{"0x06010000", "picture_mode", "值 2", "无法显示"};
    QTest::newRow("heading aligned nowhere") << Break{[](Windows& w) {
        std::get<forms::TransLabelSettings>(unit(w, Heading).settings).v_align =
            static_cast<forms::VAlign>(-1);
    }} << QStringList{"透明标签1", "v_align", "值 -1", "无法显示"};
    QTest::newRow("SuperBtn pressed shift nothing draws") << Break{[](Windows& w) {
        std::get<forms::SuperBtnSettings>(unit(w, StartButton).settings).pressed_shift =
            static_cast<forms::PressedShift>(2);
    }} << QStringList{"超级按钮1", "pressed_shift", "值 2", "无法显示"};

    // Binding rows cover events a kind lacks, an event number no kind has (-2), and handlers of
    // the wrong arity. The last of these appends a two-argument Clicked handler after a correct
    // one, so every binding is checked, not only the first.
    QTest::newRow("ShapeBox binding a main event it lacks") << Break{[](Windows& w) {
        unit(w, Ring).bindings = {{forms::event::Clicked, noArguments}};
    }} << QStringList{"外形框1", "事件 0"};
    QTest::newRow("TransLabel binding a main event it lacks") << Break{[](Windows& w) {
        unit(w, Heading).bindings.push_back({0, noArguments});
    }} << QStringList{"透明标签1", "事件 0"};
    QTest::newRow("SuperBtn binding an event no kind has") << Break{[](Windows& w) {
        unit(w, StartButton).bindings.push_back({-2, threeArguments});
    }} << QStringList{"超级按钮1", "事件 -2"};
    QTest::newRow("window binding event 1") << Break{[](Windows& w) {
        w[0].units[0].bindings.push_back({1, noArguments});
    }} << QStringList{"0x06010000", "事件 1"};
    QTest::newRow("clicked handler taking three arguments") << Break{[](Windows& w) {
        unit(w, StartButton).bindings = {{forms::event::Clicked, threeArguments}};
    }} << QStringList{"超级按钮1", "事件 0"};
    QTest::newRow("left-button handler taking none") << Break{[](Windows& w) {
        unit(w, Heading).bindings = {{forms::event::LeftButtonDown, noArguments}};
    }} << QStringList{"透明标签1", "事件 -1"};
    QTest::newRow("created handler taking two arguments") << Break{[](Windows& w) {
        w[0].units[0].bindings = {{forms::event::Created, twoArguments}};
    }} << QStringList{"0x06010000", "事件 0"};
    QTest::newRow("a later wrong binding behind a right one") << Break{[](Windows& w) {
        unit(w, StartButton).bindings.push_back({forms::event::Clicked, twoArguments});
    }} << QStringList{"超级按钮1", "事件 0"};

    // With no units there is no unit to name, so the message must name the window identifier
    // instead.
    QTest::newRow("window without units")
        << Break{[](Windows& w) { w[0].units.clear(); }} << QStringList{"0x52010001"};
}

void DescriptionsTest::brokenCopyIsUnreadable() {
    QFETCH(Break, breakIt);
    QFETCH(QStringList, mentions);
    Windows windows{forms::StartWindow};
    breakIt(windows);
    const auto error = validate(windows);
    // The row's mentions are checked only after an error is known to exist, since error is
    // dereferenced below.
    QVERIFY2(error.has_value(), "a broken copy passed as readable");
    const QString message = QString::fromStdString(error->message);
    for (const QString& mention : mentions)
        QVERIFY2(message.contains(mention),
                 qPrintable(QString("'%1' does not name '%2'").arg(message, mention)));
    // The user reads it in the program's language: besides identifiers, kind names and the names of
    // settings, no Latin words.
    QString words = message;
    // Alternation is tried left to right at each position, so TransLabel is removed whole before
    // Label can match its tail. Hex is matched only in lowercase, so an uppercase identifier would
    // leave letters behind and fail. A lowercase setting name is removed only right after the
    // settings word and a space.
    words.remove(QRegularExpression("0x[0-9a-f]+|window|EditBox|ShapeBox|GroupBox|TransLabel|Label|Button|"
                                    "CheckBox|RadioBox|SuperBtn|(?<=设置 )[a-z_]+"));
    QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]")),
             qPrintable(QString("not Chinese: '%1'").arg(message)));
}

// units[3] is the ShapeBox 外形框1, per startWindowUnits. Giving it children breaks the no-container
// rule, and this goes through Registry::build's error out-parameter rather than through validate.
void DescriptionsTest::brokenCopyBuildsNoRegistry() {
    forms::WindowDescription broken = forms::StartWindow;
    broken.units[3].children = {StartButton};
    const forms::WindowDescription* windows[] = {&broken};
    forms::DescriptionError error;
    QVERIFY(!forms::Registry::build(windows, &error).has_value());
    QVERIFY(QString::fromStdString(error.message).contains("外形框1"));
}

// Each row gives the unit's position in StartWindow.units, its name, its raw kind value, its id
// and its rectangle in QRect(left, top, width, height) order. The window's own unit has an empty
// name, and only the button is a tab stop.
void DescriptionsTest::startWindowUnits_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("kind");
    QTest::addColumn<uint>("id");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("tabStop");
    QTest::newRow("the window") << 0 << "" << 0x00010001u << 0x06010000u << QRect(50, 50, 379, 350) << false;
    QTest::newRow("透明标签1") << 1 << "透明标签1" << 0x00030005u << 0x16010029u << QRect(40, 12, 552, 56)
                               << false;
    QTest::newRow("超级按钮1") << 2 << "超级按钮1" << 0x00040001u << 0x16010024u << QRect(143, 248, 88, 32)
                               << true;
    QTest::newRow("外形框1") << 3 << "外形框1" << 0x00010007u << 0x16010088u << QRect(141, 246, 92, 36)
                             << false;
}

void DescriptionsTest::startWindowUnits() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(uint, kind);
    QFETCH(uint, id);
    QFETCH(QRect, place);
    QFETCH(bool, tabStop);
    // The window id and the count of four units are checked in every row, so a row's index is
    // always within range.
    QCOMPARE(forms::StartWindow.id, 0x52010001u);
    // units has exactly four entries, so indices 0 to 3 cover them all.
    QCOMPARE(forms::StartWindow.units.size(), std::size_t{4});
    const forms::UnitDescription& u = forms::StartWindow.units[static_cast<std::size_t>(index)];
    QCOMPARE(QString::fromStdString(u.name), name);
    QCOMPARE(static_cast<uint>(u.kind), kind);
    QCOMPARE(u.id, id);
    QCOMPARE(QRect(u.left, u.top, u.width, u.height), place);
    QVERIFY(u.visible);
    QVERIFY(!u.disabled);
    QCOMPARE(u.tab_stop, tabStop);
    QCOMPARE(u.tab_order, 0);
    QVERIFY(!u.parent.has_value());
    QVERIFY(u.children.empty());
}

// The start window's settings and each control's settings are read through the typed accessors,
// which are dereferenced unchecked and so assume the variant matches each unit's kind.
void DescriptionsTest::startWindowSettings() {
    const forms::WindowDescription& w = forms::StartWindow;
    const auto& window = w.windowSettings();
    QCOMPARE(window.border_style, forms::BorderStyle::Fixed);
    QVERIFY(window.control_button);
    QVERIFY(window.minimize_button);
    QVERIFY(!window.maximize_button);
    QCOMPARE(window.start_position, forms::StartPosition::Centred);
    QCOMPARE(window.background_colour, forms::SystemDefault);
    QCOMPARE(window.picture_mode, forms::PictureMode::Stretched);
    QVERIFY(window.esc_closes);
    QVERIFY(!window.enter_moves_focus);
    QVERIFY(window.show_in_taskbar);
    // Comparing data() pointers shows that the pictures refer to the artwork arrays themselves.
    // The button's hover picture shares the window background's bytes.
    QCOMPARE(window.background_picture.bytes.data(), assets::BackgroundJpg.data());
    QCOMPARE(window.icon.bytes.size(), std::size_t{4286});

    const auto& heading = *forms::settingsOf<forms::TransLabelSettings>(w.units[1]);
    const auto headingFont = forms::systemFont(heading.font);
    QVERIFY(headingFont.has_value());
    QCOMPARE(headingFont->height, -48);
    QCOMPARE(headingFont->width, 0);
    QCOMPARE(headingFont->weight, 700);
    // Adding the three flags checks in one comparison that none of italic, underline or strike-out
    // is set.
    QCOMPARE(headingFont->italic + headingFont->underline + headingFont->strike_out, 0);
    QVERIFY(forms::faceName(*headingFont).empty());
    QCOMPARE(heading.text_colour, 0x00FF0000u);
    QCOMPARE(heading.h_align, forms::HAlign::Left);
    QCOMPARE(heading.v_align, forms::VAlign::Centre);
    QVERIFY(!heading.word_wrap);

    const auto& button = *forms::settingsOf<forms::SuperBtnSettings>(w.units[2]);
    const auto buttonFont = forms::systemFont(button.font);
    QVERIFY(buttonFont.has_value());
    QCOMPARE(buttonFont->height, -19);
    QCOMPARE(buttonFont->weight, 700);
    QCOMPARE(button.pressed_shift, forms::PressedShift::Down);
    QCOMPARE(button.normal_key_colour, 0x00ECECECu);
    QCOMPARE(button.hover_key_colour, 0x00FFFFFFu);
    QCOMPARE(button.normal_picture.bytes.data(), assets::ButtonPng.data());
    QCOMPARE(button.hover_picture.bytes.data(), assets::BackgroundJpg.data());
    QVERIFY(button.builtin_sound);
    QVERIFY(!button.default_button);

    const auto& ring = *forms::settingsOf<forms::ShapeBoxSettings>(w.units[3]);
    QCOMPARE(ring.background_colour, forms::SystemDefault);
    QCOMPARE(ring.shape, forms::Shape::Rectangle);
    QCOMPARE(ring.line_style, forms::LineStyle::Solid);
    QCOMPARE(ring.line_width, 2);
    QCOMPARE(ring.line_colour, 0x00FFFFFFu);
    QCOMPARE(ring.fill_colour, forms::SystemDefault);
}

void DescriptionsTest::startWindowTextsDecodeFromGbk() {
    const forms::WindowDescription& w = forms::StartWindow;
    QCOMPARE(decoded(w.windowSettings().title), QString("Quorvane"));
    const auto& heading = *forms::settingsOf<forms::TransLabelSettings>(w.units[1]);
    // GBK stores each of these characters in two bytes, so 12 bytes decode to six characters and
    // the button's 8 bytes to four.
    QCOMPARE(heading.text.bytes.size(), std::size_t{12}); // six double-byte characters
    QCOMPARE(decoded(heading.text), QString("直播人气协议"));
    const auto& button = *forms::settingsOf<forms::SuperBtnSettings>(w.units[2]);
    QCOMPARE(button.text.bytes.size(), std::size_t{8});
    QCOMPARE(decoded(button.text), QString("启动协议"));
    // parseFontRecord's result is dereferenced unchecked, so the button's font record must parse.
    // The 4-byte face name decodes to two characters.
    const auto face = forms::faceName(*forms::parseFontRecord(button.font));
    QCOMPARE(face.size(), std::size_t{4});
    QCOMPARE(toolkit::qt::decodeGbk(face), QString("楷体"));
}

void DescriptionsTest::undecodableGbkBytesBecomeReplacements_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("text");
    // Empty input gives an empty QString, with no replacement character.
    QTest::newRow("empty") << QByteArray() << QString();
    // The literal is split because a hex escape consumes every hex digit that follows it: "\xB1B"
    // would be read as one escape, not 0xB1 followed by the letter B.
    QTest::newRow("letters around a character") << QByteArray("A\xD6\xB1"
                                                              "B")
                                                << QString("A直B");
    // A byte that starts no character becomes a single U+FFFD, and decoding resumes at the next
    // byte, so the B survives.
    QTest::newRow("a byte that starts no character") << QByteArray("A\xFF"
                                                                   "B")
                                                     << QString("A\uFFFDB");
    // A lead byte cut off at the end yields one replacement after the complete character.
    QTest::newRow("a character cut off at the end") << QByteArray("\xD6\xB1\xD6") << QString("直\uFFFD");
    // A lead byte whose second byte forms no character yields two replacements here, one per byte,
    // not one for the pair.
    QTest::newRow("a pair that is no character") << QByteArray("\xA2\xE3") << QString("\uFFFD\uFFFD");
}

void DescriptionsTest::undecodableGbkBytesBecomeReplacements() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, text);
    // The explicit size is passed with the pointer, so decodeGbk sees exactly the row's bytes and
    // no terminating zero.
    QCOMPARE(toolkit::qt::decodeGbk(std::string_view(gbk.constData(), static_cast<std::size_t>(gbk.size()))),
             text);
}

// The lead byte of a character cut off at the end of one text must not be joined to the next text's
// first byte: the second text alone is also a character cut off, and 0xD6 0xB1 together would be "直".
void DescriptionsTest::aCutOffTextLeavesNothingForTheNext() {
    // Each call is independent: the dangling 0xD6 here and the lone 0xB1 in the next call each
    // become U+FFFD, while the same two bytes in one call decode to 直.
    QCOMPARE(toolkit::qt::decodeGbk(std::string_view("A\xD6")), QString("A\uFFFD"));
    QCOMPARE(toolkit::qt::decodeGbk(std::string_view("\xB1")), QString("\uFFFD"));
    QCOMPARE(toolkit::qt::decodeGbk(std::string_view("\xD6\xB1")), QString("直"));
}

// The registry is built from the start window alone. handlerFor returns nullptr wherever no
// binding exists for that window, unit and event.
void DescriptionsTest::startWindowBindings() {
    const forms::WindowDescription* windows[] = {&forms::StartWindow};
    const auto registry = forms::Registry::build(windows);
    QVERIFY(registry.has_value());
    const auto id = forms::StartWindow.id;
    const forms::Handler* created =
        registry->handlerFor(id, forms::StartWindowRef.unit, forms::event::Created);
    const forms::Handler* press = registry->handlerFor(id, Heading, forms::event::LeftButtonDown);
    const forms::Handler* clicked = registry->handlerFor(id, StartButton, forms::event::Clicked);
    QVERIFY(created && press && clicked);
    // The arities must match the arguments the events pass: none for Created and Clicked, three
    // for LeftButtonDown.
    QCOMPARE(forms::arityOf(*created), std::size_t{0});
    QCOMPARE(forms::arityOf(*press), std::size_t{3});
    QCOMPARE(forms::arityOf(*clicked), std::size_t{0});
    // Events bound on one unit are not found on another. Ring has no bindings at all, so even
    // event 0 gives nullptr.
    QVERIFY(registry->handlerFor(id, Heading, forms::event::Clicked) == nullptr);
    QVERIFY(registry->handlerFor(id, StartButton, forms::event::LeftButtonDown) == nullptr);
    QVERIFY(registry->handlerFor(id, Ring, forms::event::LeftButtonDown) == nullptr);
    QVERIFY(registry->handlerFor(id, Ring, 0) == nullptr);

    // The start button opens the options window, modeless and without a parent; the others ask nothing.
    RecordingNavigation navigation;
    // These are three arguments for the three-argument left-button handler. The created and
    // clicked handlers receive empty argument lists.
    const std::int32_t pressedAt[] = {5, 6, 0};
    forms::invoke(*created, {});
    forms::invoke(*press, pressedAt);
    // The handlers' requests are read back from navigation. Checking that loads is still empty
    // after created and press shows that only the click asks for a window.
    QVERIFY(navigation.loads.empty());
    forms::invoke(*clicked, {});
    // Exactly one load follows the click: the options window, with no parent and not fully modal.
    // No notice is requested.
    QCOMPARE(navigation.loads.size(), std::size_t{1});
    QCOMPARE(navigation.loads[0].window, forms::OptionsWindowRef);
    QVERIFY(navigation.loads[0].parent == nullptr);
    QVERIFY(!navigation.loads[0].fullyModal);
    QVERIFY(navigation.notices.empty());
}

// The runner's main executes the tests without creating a QApplication. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(DescriptionsTest)
#include "test_descriptions.moc"
