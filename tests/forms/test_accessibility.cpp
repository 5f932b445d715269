// What a screen reader is told of each unit, without a display: the roles, the spaces taken out of
// names, the labels of the controls without text of their own and the captions of group boxes, on
// both of the program's windows and on small made-up ones.
#include "forms/accessibility.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "toolkit/qt/text.h"

#include <QStringEncoder>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <stdexcept>

using forms::AccessibleRole;

Q_DECLARE_METATYPE(AccessibleRole)
Q_DECLARE_METATYPE(forms::Kind)

namespace {

// Decodes the GBK accessible name, so that it can be compared with the UTF-8 literals in the
// tests.
QString nameOf(const forms::WindowDescription& window, std::size_t unit) {
    return toolkit::qt::decodeGbk(forms::accessibleName(window, unit));
}

// The GBK bytes of a text written in the test as UTF-8.
forms::GbkText gbkOf(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    // Wraps exactly the encoded bytes, with the qsizetype length cast to the unsigned size GbkText
    // is built from.
    return forms::GbkText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

const forms::WindowDescription& programWindow(const QString& name) {
    // Any name other than "start" gives the options window.
    return name == "start" ? forms::StartWindow : forms::OptionsWindow;
}

// A made-up window, one token per control in list order: "Kind@x,y,w,h" in its container's client
// area, then "=Text" for its text and "/hidden" or "/in=N" (its container is the unit at list index
// N). Texts are ASCII, which GBK keeps as it is, with "%20" for a space.
forms::WindowDescription madeUp(const QString& spec) {
    // The window and control ids follow the same scheme as the made_up ids, so "/in=N" points at
    // the unit at list index N.
    forms::WindowDescription window{.id = 0x52000001};
    window.units.push_back({.kind = forms::Kind::Window,
                            .id = 0x06000001,
                            .width = 400,
                            .height = 300,
                            .settings = forms::WindowSettings{.title = forms::gbk("Made up")}});
    for (const QString& token : spec.split(' ', Qt::SkipEmptyParts)) {
        const QStringList flags = token.split('/');
        // Everything before the first '=' is kind and place, and everything after it is text. The
        // token is split on '/' first, so a text cannot hold '/', but it can hold a further '='.
        const QString head = flags.front().section('=', 0, 0);
        const QString text = flags.front().section('=', 1).replace("%20", " ");
        const QStringList kindAndPlace = head.split('@');
        // When the "@x,y,w,h" part is missing, each missing value reads as an empty string and so
        // as 0, which puts a bare "EditBox" at 0,0 with no size.
        const QStringList place = kindAndPlace.value(1).split(',');
        forms::UnitDescription unit{.id = 0x16000000u + static_cast<forms::UnitId>(window.units.size()),
                                    .name = token.toStdString(),
                                    .left = place.value(0).toInt(),
                                    .top = place.value(1).toInt(),
                                    .width = place.value(2).toInt(),
                                    .height = place.value(3).toInt(),
                                    .tab_stop = true};
        const QString kind = kindAndPlace.front();
        const forms::GbkText gbkText = forms::gbk(text.toStdString());
        if (kind == "Label") {
            unit.kind = forms::Kind::Label;
            unit.settings = forms::LabelSettings{.text = gbkText};
        } else if (kind == "EditBox") {
            unit.kind = forms::Kind::EditBox;
            unit.settings = forms::EditBoxSettings{.text = gbkText};
        } else if (kind == "CheckBox") {
            unit.kind = forms::Kind::CheckBox;
            unit.settings = forms::CheckBoxSettings{.text = gbkText};
        } else if (kind == "Button") {
            unit.kind = forms::Kind::Button;
            unit.settings = forms::ButtonSettings{.text = gbkText};
        } else if (kind == "GroupBox") {
            unit.kind = forms::Kind::GroupBox;
            unit.settings = forms::GroupBoxSettings{.text = gbkText};
        } else {
            // Only the five kinds above can be written here.
            throw std::invalid_argument("unknown kind in made-up window: " + kind.toStdString());
        }
        for (const QString& flag : flags.mid(1)) {
            if (flag == "hidden")
                unit.visible = false;
            else if (flag.startsWith("in="))
                unit.parent = 0x16000000u + flag.mid(3).toUInt();
            else
                throw std::invalid_argument("unknown flag in made-up window: " + flag.toStdString());
        }
        window.units.push_back(std::move(unit));
    }
    return window;
}

// A fontHeight of 0 keeps the default FontRecord. Any other value makes a bold record of that
// height. Every kind other than Label gets TransLabel settings.
forms::UnitDescription textUnit(forms::Kind kind, int fontHeight) {
    const forms::FontRecord font =
        fontHeight == 0 ? forms::FontRecord{} : forms::fontRecord({.height = fontHeight, .weight = 700});
    forms::UnitDescription unit{.kind = kind};
    if (kind == forms::Kind::Label)
        unit.settings = forms::LabelSettings{.font = font};
    else
        unit.settings = forms::TransLabelSettings{.font = font};
    return unit;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void programControls_data();
    void programControls();
    void controlsAreLabelledByTheTextBesideOrOverThem();
    void windowIsNamedByItsTitle();

    void spacesAreTakenOut_data();
    void spacesAreTakenOut();
    void largeTextIsAHeading_data();
    void largeTextIsAHeading();

    void labelRule_data();
    void labelRule();
    void placesAddUpThroughContainers();
};

// Each row names a unit of one of the program's windows by its unit name, with the role and the
// name a screen reader should get. The unit name also serves as the row's data tag.
void AccessibilityTest::programControls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<AccessibleRole>("role");
    QTest::addColumn<QString>("name");
    using R = AccessibleRole;
    const struct {
        const char* window;
        const char* unit;
        R role;
        const char* name;
    } rows[] = {
        {"start", "透明标签1", R::Heading, "直播人气协议"},
        {"start", "超级按钮1", R::PushButton, "启动协议"},
        {"start", "外形框1", R::None, ""},
        {"options", "选择框6", R::CheckBox, "单作品链接"},
        {"options", "单选框4", R::RadioButton, "100人"},
        {"options", "单选框3", R::RadioButton, "500人"},
        {"options", "单选框2", R::RadioButton, "200人"},
        {"options", "单选框1", R::RadioButton, "50人"},
        {"options", "编辑框2", R::EditableText, "单作品链接"},
        {"options", "选择框5", R::CheckBox, "+评论"},
        {"options", "选择框4", R::CheckBox, "+粉丝"},
        {"options", "选择框3", R::CheckBox, "+双击"},
        {"options", "标签5", R::StaticText, "输入快手ID号码.以下操作为所有作品"},
        {"options", "单选框6", R::RadioButton, "2000人"},
        {"options", "单选框5", R::RadioButton, "1000人"},
        {"options", "选择框2", R::CheckBox, "所有作品"},
        {"options", "选择框1", R::CheckBox, "直播人气.挂机人数"},
        {"options", "标签3", R::StaticText, "快手ID号码"},
        {"options", "编辑框1", R::EditableText, "快手ID号码"},
        {"options", "按钮2", R::PushButton, "点击登录"},
        // A group box is named by the check box over its contents, which reads as its caption.
        {"options", "分组框1", R::Grouping, "直播人气.挂机人数"},
        {"options", "分组框2", R::Grouping, ""},
        {"options", "分组框3", R::Grouping, "所有作品"},
        {"options", "分组框4", R::Grouping, ""},
    };
    for (const auto& row : rows)
        QTest::newRow(row.unit) << QString(row.window) << QString::fromUtf8(row.unit) << row.role
                                << QString::fromUtf8(row.name);
}

void AccessibilityTest::programControls() {
    QFETCH(QString, window);
    QFETCH(QString, unit);
    QFETCH(AccessibleRole, role);
    QFETCH(QString, name);
    const forms::WindowDescription& description = programWindow(window);
    // The lookup is checked before it is dereferenced, so a renamed unit fails the row instead of
    // reading out of range.
    const auto index = description.indexOf(unit.toStdString());
    QVERIFY(index);
    QCOMPARE(forms::accessibleRole(description.units[*index]), role);
    QCOMPARE(nameOf(description, *index), name);
}

// Checks the naming links in both directions on the options window: each labelled control finds
// its label, and each label reports that single control as the one it labels.
void AccessibilityTest::controlsAreLabelledByTheTextBesideOrOverThem() {
    const forms::WindowDescription& options = forms::OptionsWindow;
    // Dereferenced without a check, so every name used below must exist in the options window.
    const auto index = [&](const char* name) { return *options.indexOf(name); };
    // The edit boxes by the text on their left; the audience and the effects groups by the check box
    // over their contents. The account group's label reaches into its contents, and nothing lies over
    // the link group's: both stay unnamed.
    const std::pair<const char*, const char*> labelled[] = {
        {"编辑框1", "标签3"}, {"编辑框2", "选择框6"}, {"分组框1", "选择框1"}, {"分组框3", "选择框2"}};
    for (const auto& [control, label] : labelled) {
        QCOMPARE(forms::labelOf(options, index(control)), index(label));
        QCOMPARE(forms::labelledControls(options, index(label)), std::vector{index(control)});
    }
    QCOMPARE(forms::captionOf(options, index("分组框1")), index("选择框1"));
    QVERIFY(!forms::captionOf(options, index("分组框2")));
    QVERIFY(!forms::captionOf(options, index("分组框4")));
    QVERIFY(!forms::captionOf(options, index("选择框1"))); // not a group box
    // Everything else has text of its own, or takes no input, and so no label.
    for (std::size_t i = 1; i < options.units.size(); ++i) {
        const std::string& name = options.units[i].name;
        const auto isNamed = [&](const auto& pair) { return name == pair.first; };
        const auto isLabel = [&](const auto& pair) { return name == pair.second; };
        if (std::none_of(std::begin(labelled), std::end(labelled), isNamed))
            QVERIFY2(!forms::labelOf(options, i), name.c_str());
        if (std::none_of(std::begin(labelled), std::end(labelled), isLabel))
            QVERIFY2(forms::labelledControls(options, i).empty(), name.c_str());
    }
}

void AccessibilityTest::windowIsNamedByItsTitle() {
    QCOMPARE(forms::accessibleRole(forms::StartWindow.units[0]), AccessibleRole::Window);
    QCOMPARE(nameOf(forms::StartWindow, 0), QString("Quorvane"));
    QCOMPARE(nameOf(forms::OptionsWindow, 0), QString("Quorvane"));
    QCOMPARE(nameOf(madeUp(""), 0), QString("Made up"));
    // An index one past the last unit gives an empty name rather than failing.
    QCOMPARE(nameOf(forms::OptionsWindow, forms::OptionsWindow.units.size()), QString());
}

void AccessibilityTest::spacesAreTakenOut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // The rows show the rule. Every space next to a digit or a Chinese character, and every
    // ideographic space, goes, as do the leading and trailing ones. A space between two Latin
    // letters stays, so " Log in now " becomes "Log in now", while "ID 号码 1 2" becomes "ID号码12".
    QTest::newRow("spaced digits") << " 5 0 人"
                                   << "50人";
    QTest::newRow("spaced thousands") << " 2 0 0 0 人"
                                      << "2000人";
    QTest::newRow("plus") << " + 双击"
                          << "+双击";
    QTest::newRow("no spaces") << "直播人气.挂机人数"
                               << "直播人气.挂机人数";
    QTest::newRow("ideographic space") << "快手\u3000ID号码"
                                       << "快手ID号码";
    QTest::newRow("Latin words") << " Log in now "
                                 << "Log in now";
    QTest::newRow("Latin and Chinese") << "ID 号码 1 2"
                                       << "ID号码12";
    QTest::newRow("only spaces") << "  \u3000 "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void AccessibilityTest::spacesAreTakenOut() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(toolkit::qt::decodeGbk(forms::withoutSpaces(gbkOf(text))), name);
}

void AccessibilityTest::largeTextIsAHeading_data() {
    QTest::addColumn<forms::Kind>("kind");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<AccessibleRole>("role");
    // For TransLabel the line lies between 24 and 23 px, given as negative heights. A Label with a
    // positive height of 30 is also a heading, so the rule accepts heights of either sign.
    QTest::newRow("TransLabel, 48 px") << forms::Kind::TransLabel << -48 << AccessibleRole::Heading;
    QTest::newRow("TransLabel, 24 px") << forms::Kind::TransLabel << -24 << AccessibleRole::Heading;
    QTest::newRow("TransLabel, 23 px") << forms::Kind::TransLabel << -23 << AccessibleRole::StaticText;
    QTest::newRow("TransLabel, default font") << forms::Kind::TransLabel << 0 << AccessibleRole::StaticText;
    QTest::newRow("Label, 30 px cells") << forms::Kind::Label << 30 << AccessibleRole::Heading;
    QTest::newRow("Label, default font") << forms::Kind::Label << 0 << AccessibleRole::StaticText;
}

void AccessibilityTest::largeTextIsAHeading() {
    QFETCH(forms::Kind, kind);
    QFETCH(int, fontHeight);
    QFETCH(AccessibleRole, role);
    QCOMPARE(forms::accessibleRole(textUnit(kind, fontHeight)), role);
}

// Each row is a made-up window, the list index of the unit under test, the index of the label it
// should find (or -1) and its accessible name. In "the window's place, through a group box", the
// label at 10,50 inside the group box at 100,100 spans x 110 to 150 and y 150 to 170 in the
// window. That lies left of the edit box at x 160, and its height covers the box's vertical centre
// at y 160, so the box is labelled "Inner".
void AccessibilityTest::labelRule_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("label"); // -1: none
    QTest::addColumn<QString>("name");
    QTest::newRow("label on the left")
        << "Label@10,10,50,20=Account EditBox@70,10,100,20" << 2 << 1 << "Account";
    QTest::newRow("label above") << "Label@10,10,80,16=Address EditBox@10,30,100,20" << 2 << 1 << "Address";
    QTest::newRow("none at all") << "EditBox@70,10,100,20" << 1 << -1 << "";
    QTest::newRow("check box as label")
        << "CheckBox@10,10,60,24=Link EditBox@80,12,100,20" << 2 << 1 << "Link";
    QTest::newRow("left before above")
        << "Label@70,0,50,16=Above Label@10,20,50,20=Left EditBox@70,20,100,20" << 3 << 2 << "Left";
    QTest::newRow("nearest on the left")
        << "Label@0,10,20,20=Far Label@30,10,20,20=Near EditBox@70,10,100,20" << 3 << 2 << "Near";
    QTest::newRow("nearest above") << "Label@10,0,80,16=Far Label@10,20,80,16=Near EditBox@10,40,100,20" << 3
                                   << 2 << "Near";
    // The label spans y 0 to 14, but the edit box's centre is at y 20, so the label is not beside
    // it.
    QTest::newRow("on the left but not beside the centre")
        << "Label@10,0,50,14=High EditBox@70,10,100,20" << 2 << -1 << "";
    QTest::newRow("on the left but too high, so the one above")
        << "Label@0,0,50,14=High Label@70,0,100,14=Above EditBox@70,16,100,20" << 3 << 2 << "Above";
    // The label's right edge at x 75 passes the edit box's left edge at x 70.
    QTest::newRow("reaching past the left edge is not on the left")
        << "Label@10,10,65,20=Wide EditBox@70,10,100,20" << 2 << -1 << "";
    QTest::newRow("on the right is no label")
        << "EditBox@10,10,100,20 Label@120,10,50,20=Right" << 1 << -1 << "";
    QTest::newRow("above but beside, not over")
        << "Label@200,0,50,16=Aside EditBox@10,20,100,20" << 2 << -1 << "";
    QTest::newRow("hidden text is no label")
        << "Label@10,10,50,20=Hidden/hidden Label@10,40,50,20=Below EditBox@70,10,100,20" << 3 << -1 << "";
    QTest::newRow("text in a hidden group box is no label")
        << "GroupBox@0,0,60,40/hidden Label@10,10,40,20=Inside/in=1 EditBox@70,10,100,20" << 3 << -1 << "";
    QTest::newRow("only spaces are no text")
        << "Label@10,10,50,20=%20%20 EditBox@70,10,100,20" << 2 << -1 << "";
    QTest::newRow("an edit box's text is no label")
        << "EditBox@10,10,50,20=typed EditBox@70,10,100,20" << 2 << -1 << "";
    QTest::newRow("the window's place, through a group box")
        << "GroupBox@100,100,200,100 Label@10,50,40,20=Inner/in=1 EditBox@160,150,100,20" << 3 << 2
        << "Inner";
    QTest::newRow("a button without text is labelled")
        << "Label@10,10,50,20=Go Button@70,10,60,24" << 2 << 1 << "Go";
    QTest::newRow("a button with text keeps its own")
        << "Label@10,10,50,20=Go Button@70,10,60,24=Start" << 2 << -1 << "Start";
    QTest::newRow("a label is not labelled")
        << "Label@10,10,50,20=First Label@70,10,60,20=Second" << 2 << -1 << "Second";
    QTest::newRow("a check box over a group's contents is its caption")
        << "GroupBox@10,10,200,150 CheckBox@20,15,100,20=Caption CheckBox@20,50,100,20=Inside/in=1" << 1 << 2
        << "Caption";
    QTest::newRow("a label over a group box in a group box")
        << "GroupBox@0,0,300,250 GroupBox@10,10,200,150/in=1 Label@20,15,100,20=Inner/in=1 "
           "CheckBox@10,40,100,20=Deep/in=2"
        << 2 << 3 << "Inner";
    QTest::newRow("the caption nearest the group's top")
        << "GroupBox@10,10,200,150 Label@20,30,100,16=Lower Label@20,12,100,16=Upper "
           "CheckBox@20,60,100,20=Inside/in=1"
        << 1 << 3 << "Upper";
    // The contents start at y 60 in the window (10 + 50). "Low" spans y 45 to 65 and reaches into
    // them, whereas a caption such as the one at y 15 to 35 ends above them.
    QTest::newRow("reaching into the contents is no caption")
        << "GroupBox@10,10,200,150 CheckBox@20,45,100,20=Low CheckBox@20,50,100,20=Inside/in=1" << 1 << -1
        << "";
    // "Out" starts at x 5, left of the group box's frame at x 10.
    QTest::newRow("reaching out of the frame is no caption")
        << "GroupBox@10,10,200,150 CheckBox@5,15,100,20=Out CheckBox@20,50,100,20=Inside/in=1" << 1 << -1
        << "";
    QTest::newRow("text inside the group is no caption of it")
        << "GroupBox@10,10,200,150 Label@10,5,100,20=Top/in=1 CheckBox@10,50,100,20=Inside/in=1" << 1 << -1
        << "";
    QTest::newRow("an empty group box has no caption")
        << "GroupBox@10,10,200,150 CheckBox@20,15,100,20=Caption" << 1 << -1 << "";
    QTest::newRow("hidden contents are no contents")
        << "GroupBox@10,10,200,150 CheckBox@20,15,100,20=Caption CheckBox@20,50,100,20=Gone/in=1/hidden" << 1
        << -1 << "";
    QTest::newRow("a hidden caption is none")
        << "GroupBox@10,10,200,150 CheckBox@20,15,100,20=Gone/hidden CheckBox@20,50,100,20=Inside/in=1" << 1
        << -1 << "";
    QTest::newRow("a group box with a text of its own keeps it")
        << "GroupBox@10,10,200,150=Own CheckBox@20,15,100,20=Caption CheckBox@20,50,100,20=Inside/in=1" << 1
        << -1 << "Own";
}

// Checks the label found, the resulting name and, when there is a label, that the label reports
// this unit as the only one it labels.
void AccessibilityTest::labelRule() {
    QFETCH(QString, window);
    QFETCH(int, unit);
    QFETCH(int, label);
    QFETCH(QString, name);
    const forms::WindowDescription description = madeUp(window);
    const auto index = static_cast<std::size_t>(unit);
    const auto found = forms::labelOf(description, index);
    QCOMPARE(found ? static_cast<int>(*found) : -1, label);
    QCOMPARE(nameOf(description, index), name);
    if (label >= 0)
        QCOMPARE(forms::labelledControls(description, static_cast<std::size_t>(label)), std::vector{index});
}

// Places in the window are the unit's own place plus the offsets of every container above it.
void AccessibilityTest::placesAddUpThroughContainers() {
    const forms::WindowDescription& options = forms::OptionsWindow;
    QCOMPARE(forms::placeInWindow(options, *options.indexOf("选择框6")), (forms::Rect{32, 94, 96, 24}));
    QCOMPARE(forms::placeInWindow(options, *options.indexOf("单选框6")), (forms::Rect{55, 317, 129, 24}));
    QCOMPARE(forms::placeInWindow(options, *options.indexOf("编辑框1")), (forms::Rect{112, 25, 104, 20}));
    // A container that names itself ends neither the naming rule nor the reckoning of places.
    const forms::WindowDescription loop = madeUp("GroupBox@5,7,50,50=Loop/in=1 EditBox@70,10,100,20");
    // The group box is listed as its own container, so placeInWindow must still return. Width is
    // the value checked because no offset changes it.
    QCOMPARE(forms::placeInWindow(loop, 1).width, 50);
    QCOMPARE(nameOf(loop, 2), QString());
}

QTEST_APPLESS_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
