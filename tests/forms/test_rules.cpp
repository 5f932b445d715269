// The build, focus, key, font and dispatch rules on small made-up descriptions, without a display.
#include "forms/registry.h"
#include "forms/rules.h"
#include "made_up.h"

#include <QList>
#include <QTest>

using forms::Key;
using forms::KeyAction;
using forms::KeyPress;

// Registers Desktop and Point with Qt's meta-type system so they can serve as data-row columns and
// be read back through QFETCH.
Q_DECLARE_METATYPE(forms::Desktop)
Q_DECLARE_METATYPE(forms::Point)

namespace {

// Converts list indices from the rules into a QList<int> so QCOMPARE can print both sides on a
// mismatch; each index is cast to int, and the small made-up windows here keep it in range.
QList<int> toList(const std::vector<std::size_t>& indices) {
    QList<int> list;
    for (std::size_t i : indices)
        list.append(static_cast<int>(i));
    return list;
}

// Maps the -1 that data rows use for "no focused control" or "no monitor" to std::nullopt. Any
// other negative value also becomes nullopt, and zero or more becomes that index.
std::optional<std::size_t> toIndex(int index) {
    return index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index));
}

// Renders a KeyAction as a short string such as "Focus 2" so rows can state the expected action as
// text. The four types that carry a unit append it; the others are bare names. The trailing "?" is
// reached only for a type value outside the listed cases.
QString describe(const KeyAction& action) {
    switch (action.type) {
    case KeyAction::Type::PassOn: return "PassOn";
    case KeyAction::Type::Swallow: return "Swallow";
    case KeyAction::Type::Close: return "Close";
    case KeyAction::Type::Focus: return QString("Focus %1").arg(action.unit);
    case KeyAction::Type::Click: return QString("Click %1").arg(action.unit);
    case KeyAction::Type::CheckRadio: return QString("CheckRadio %1").arg(action.unit);
    case KeyAction::Type::Select: return QString("Select %1").arg(action.unit);
    }
    return "?";
}

// Builds a KeyPress from a space-separated word list. Each modifier is found by substring search,
// so "alt ctrl" sets both and an empty string sets none. The character stays at its default until
// the caller fills it in.
KeyPress press(Key key, const QString& modifiers = {}) {
    return {.key = key,
            .shift = modifiers.contains("shift"),
            .ctrl = modifiers.contains("ctrl"),
            .alt = modifiers.contains("alt")};
}

// A record with every field set to something that is not the default, so that a field the font rule
// drops or overwrites by mistake shows.
forms::LogFont unusualFont() {
    forms::LogFont font{.height = -19,
                        .width = 7,
                        .escapement = 900,
                        .orientation = -450,
                        .weight = 700,
                        .italic = 1,
                        .underline = 1,
                        .strike_out = 1,
                        .char_set = 134,
                        .out_precision = 3,
                        .clip_precision = 2,
                        .quality = 5,
                        .pitch_and_family = 0x31};
    // The face goes in through withFace rather than a field, and its bytes are kept as they are so
    // the round-trip tests can compare them byte for byte.
    return forms::withFace(font, "\xbf\xac\xcc\xe5"); // 楷体
}

} // namespace

// Each private slot is one test. A slot with a _data partner runs once for each row that partner
// adds and reads the row through QFETCH. In every made-up window, list index 0 is the window
// itself and controls start at 1, so expected indices begin at 1.
class RulesTest : public QObject {
    Q_OBJECT
private slots:
    void creationIsFromLastToFirst();
    void stackingPutsTheLowerListIndexOnTop();
    void ownBackgroundWhereSomethingElseWouldShow_data();
    void ownBackgroundWhereSomethingElseWouldShow();

    void focusOrder_data();
    void focusOrder();
    void tabWraps_data();
    void tabWraps();

    void startPosition_data();
    void startPosition();
    void windowOpensOnTheMonitorInUse_data();
    void windowOpensOnTheMonitorInUse();
    void clientSizeIsOuterSizeLessFrame_data();
    void clientSizeIsOuterSizeLessFrame();
    void editBoxGrowsToOneLineButNeverShrinks_data();
    void editBoxGrowsToOneLineButNeverShrinks();

    void fontRuleForcesCharSetPrecisionQualityPitch_data();
    void fontRuleForcesCharSetPrecisionQualityPitch();
    void fontRecordIsTheSystemLayout();
    void fontHeightsAreTakenBackToTheLayoutResolution_data();
    void fontHeightsAreTakenBackToTheLayoutResolution();
    void fontRecordOfWrongLengthGivesDefault_data();
    void fontRecordOfWrongLengthGivesDefault();

    void escape_data();
    void escape();
    void enter_data();
    void enter();
    void mnemonics_data();
    void mnemonics();
    void radioSets_data();
    void radioSets();
    void radioArrows_data();
    void radioArrows();

    void firstBindingDecides();
    void unitWithoutBindingRaisesToNoEffect();
    void handlerReceivesTheEventArguments();
    void registryFindsByWindowIdentifier();
};

// Four controls at list indices 1 to 4 must be created in the order 4, 3, 2, 1. The window at
// index 0 takes no part in the order, and a window with no controls gives an empty order.
void RulesTest::creationIsFromLastToFirst() {
    const auto window = made_up::window("Button Label EditBox ShapeBox");
    QCOMPARE(toList(forms::creationOrder(window)), (QList<int>{4, 3, 2, 1}));
    QVERIFY(forms::creationOrder(made_up::window("")).empty());
}

// stackingOrder takes an optional container: nullopt asks for the window's own children, and a
// control id asks for that control's children. The radio boxes marked in=2 belong to the group box
// at 2, so the top level is 1, 2, 4, 6, the group box holds 3 and 5, and the button at 1 holds
// nothing.
void RulesTest::stackingPutsTheLowerListIndexOnTop() {
    const auto window = made_up::window("Button GroupBox RadioBox:0:in=2 Label RadioBox:0:in=2 CheckBox");
    QCOMPARE(toList(forms::stackingOrder(window, std::nullopt)), (QList<int>{1, 2, 4, 6}));
    QCOMPARE(toList(forms::stackingOrder(window, made_up::controlId(2))), (QList<int>{3, 5}));
    QVERIFY(forms::stackingOrder(window, made_up::controlId(1)).empty());
}

void RulesTest::focusOrder_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QList<int>>("order");

    // Specs read Kind[:tab_order[:flags]]. All three buttons here keep the default tab order, and
    // the expected order runs from the highest list index down.
    QTest::newRow("equal tab_order: later in the list first")
        << "Button Button Button" << QList<int>{3, 2, 1};
    // Tab orders 2, 0 and 1 at indices 1, 2 and 3 sort to 2 (order 0), 3 (order 1), 1 (order 2).
    QTest::newRow("ascending tab_order") << "Button:2 Button:0 Button:1" << QList<int>{2, 3, 1};
    // Tab order 0 holds indices 2 and 4, and tab order 1 holds 1 and 3. Each group is taken
    // highest index first, which gives 4, 2, 3, 1.
    QTest::newRow("ties broken within each tab_order")
        << "Button:1 EditBox:0 CheckBox:1 RadioBox:0" << QList<int>{4, 2, 3, 1};
    QTest::newRow("negative tab_order first") << "Button:0 Button:-5 Button:3" << QList<int>{2, 1, 3};
    QTest::newRow("every focusable kind")
        << "EditBox Button CheckBox RadioBox SuperBtn" << QList<int>{5, 4, 3, 2, 1};
    // Only the fourth button qualifies, so its tab order of 9 has no effect on the result.
    QTest::newRow("hidden, disabled, no Tab stop left out")
        << "Button:0:hidden Button:0:disabled Button:0:notab Button:9" << QList<int>{4};
    QTest::newRow("kinds that cannot take the focus left out")
        << "Label ShapeBox GroupBox TransLabel SuperBtn:1" << QList<int>{5};
    QTest::newRow("no candidate") << "Label Button:0:notab" << QList<int>{};
}

// initialFocus must agree with focusOrder: it is empty exactly when the order is empty, and
// otherwise it is the head of the order.
void RulesTest::focusOrder() {
    QFETCH(QString, spec);
    QFETCH(QList<int>, order);
    const auto window = made_up::window(spec);
    QCOMPARE(toList(forms::focusOrder(window)), order);
    const auto first = forms::initialFocus(window);
    QCOMPARE(first.has_value(), !order.isEmpty());
    if (first)
        QCOMPARE(static_cast<int>(*first), order.front());
}

void RulesTest::tabWraps_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<int>("from"); // list index, -1 for no focused control
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("action");

    // The cycle here is 3, 2, 1 (equal tab_order).
    const QString three = "Button Button Button";
    QTest::newRow("Tab to the next") << three << 3 << false << "Focus 2";
    // From 1, the last unit in the cycle 3, 2, 1, Tab goes round to 3.
    QTest::newRow("Tab wraps past the last") << three << 1 << false << "Focus 3";
    QTest::newRow("Shift+Tab to the previous") << three << 1 << true << "Focus 2";
    QTest::newRow("Shift+Tab wraps past the first") << three << 3 << true << "Focus 1";
    // With nothing focused, Tab picks the head of the cycle and Shift+Tab picks its tail.
    QTest::newRow("Tab with nothing focused: first") << three << -1 << false << "Focus 3";
    QTest::newRow("Shift+Tab with nothing focused: last") << three << -1 << true << "Focus 1";
    // The cycle is 4, 1, because the label cannot take the focus and 3 is disabled, so Tab from 4
    // lands on 1.
    QTest::newRow("Tab skips units that are no candidates")
        << "Button Label Button:0:disabled Button" << 4 << false << "Focus 1";
    // The label at 2 is not in the cycle 3, 1, so Tab from it starts at the cycle's head.
    QTest::newRow("Tab from a non-candidate: first") << "Button Label Button" << 2 << false << "Focus 3";
    // Only the SuperBtn at 2 is a candidate, so both directions come back to it.
    QTest::newRow("one candidate: Tab stays") << "Label SuperBtn ShapeBox" << 2 << false << "Focus 2";
    QTest::newRow("one candidate: Shift+Tab stays") << "Label SuperBtn ShapeBox" << 2 << true << "Focus 2";
    // With an empty cycle the key is swallowed rather than passed on to a control.
    QTest::newRow("no candidate: Tab does nothing") << "Label ShapeBox" << -1 << false << "Swallow";
}

void RulesTest::tabWraps() {
    QFETCH(QString, spec);
    QFETCH(int, from);
    QFETCH(bool, shift);
    QFETCH(QString, action);
    const auto window = made_up::window(spec);
    QCOMPARE(describe(forms::decideKey(window, toIndex(from), press(Key::Tab, shift ? "shift" : ""))),
             action);
}

void RulesTest::startPosition_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    // Centring drops the half pixel: (1024 − 379) / 2 = 322.5 gives 322, and (768 − 350) / 2 =
    // 209.
    QTest::newRow("1024x768") << 1024 << 768 << 379 << 350 << 322 << 209;
    // (1023 − 379) / 2 = 322, and (767 − 350) / 2 = 208.5 gives 208.
    QTest::newRow("odd screen 1023x767") << 1023 << 767 << 379 << 350 << 322 << 208;
    // (1025 − 379) / 2 = 323, and (769 − 350) / 2 = 209.5 gives 209.
    QTest::newRow("odd screen 1025x769") << 1025 << 769 << 379 << 350 << 323 << 209;
    // (800 − 406) / 2 = 197, and (600 − 421) / 2 = 89.5 gives 89.
    QTest::newRow("odd window, even screen") << 800 << 600 << 406 << 421 << 197 << 89;
    QTest::newRow("exactly the screen") << 379 << 350 << 379 << 350 << 0 << 0;
    // Centring would put the caption above the screen: the top-left corner stays on it instead.
    QTest::newRow("window larger than the screen") << 300 << 201 << 379 << 350 << 0 << 0;
    // Only the horizontal axis is held at 0; vertically the window still centres at (768 − 350) /
    // 2 = 209.
    QTest::newRow("wider than the screen only") << 300 << 768 << 379 << 350 << 0 << 209;
}

void RulesTest::startPosition() {
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, top);
    auto window = made_up::window("Button");
    // The stored corner 50, 50 is set so that the second check can tell the stored position from
    // the centred one.
    window.units[0].left = 50;
    window.units[0].top = 50;
    window.units[0].width = width;
    window.units[0].height = height;
    const forms::Rect screen{0, 0, screenWidth, screenHeight};
    // One primary monitor whose work area equals its whole area, with neither an active-window
    // monitor nor a pointer monitor.
    const forms::Desktop desktop{{{screen, screen, true}}, std::nullopt, std::nullopt};
    QCOMPARE(forms::startPosition(window, desktop), (forms::Point{left, top}));

    // With Stored as the start position, the stored corner is returned as it is, whatever the
    // screen size.
    std::get<forms::WindowSettings>(window.units[0].settings).start_position = forms::StartPosition::Stored;
    QCOMPARE(forms::startPosition(window, desktop), (forms::Point{50, 50}));
}

namespace {

// A monitor of the given whole area, with panels of the given thickness along its edges.
forms::Monitor monitor(forms::Rect area, bool primary = false, forms::FrameMargins panels = {}) {
    // The work area is the whole area shrunk by each panel's thickness. For 640 x 480 with a 48 px
    // bottom panel it is 0, 0, 640, 432.
    return {area,
            {area.x + panels.left, area.y + panels.top, area.width - panels.left - panels.right,
             area.height - panels.top - panels.bottom},
            primary};
}

// LeftMonitor and RightMonitor meet at x = 1024, so a corner on the right monitor is the
// left-monitor corner plus 1024.
const forms::Rect LeftMonitor{0, 0, 1024, 768};
const forms::Rect RightMonitor{1024, 0, 1024, 768};

} // namespace

void RulesTest::windowOpensOnTheMonitorInUse_data() {
    QTest::addColumn<forms::Desktop>("desktop");
    QTest::addColumn<int>("monitor"); // -1: none
    QTest::addColumn<forms::Point>("corner");

    // none, first and second are indices into the Desktop's monitor list. They are passed as the
    // active-window monitor and then the pointer monitor, in that order.
    const std::optional<std::size_t> none;
    const std::optional<std::size_t> first = 0;
    const std::optional<std::size_t> second = 1;
    const auto sideBySide = [](bool secondIsPrimary = false) {
        return std::vector{monitor(LeftMonitor, !secondIsPrimary), monitor(RightMonitor, secondIsPrimary)};
    };
    // The options window, 406 x 420.
    QTest::newRow("one monitor") << forms::Desktop{{monitor(LeftMonitor, true)}, none, none} << 0
                                 << forms::Point{309, 174};
    QTest::newRow("two side by side, nothing known: the primary")
        << forms::Desktop{sideBySide(), none, none} << 0 << forms::Point{309, 174};
    QTest::newRow("the primary is the second")
        << forms::Desktop{sideBySide(true), none, none} << 1 << forms::Point{1333, 174};
    QTest::newRow("no primary: the first")
        << forms::Desktop{{monitor(LeftMonitor), monitor(RightMonitor)}, none, none} << 0
        << forms::Point{309, 174};
    QTest::newRow("active window on the second")
        << forms::Desktop{sideBySide(), second, none} << 1 << forms::Point{1333, 174};
    QTest::newRow("pointer only, on the second")
        << forms::Desktop{sideBySide(), none, second} << 1 << forms::Point{1333, 174};
    QTest::newRow("the active window wins over the pointer")
        << forms::Desktop{sideBySide(true), first, second} << 0 << forms::Point{309, 174};
    // Index 7 lies past the two monitors, so the pointer's monitor 1 decides instead.
    QTest::newRow("an unknown monitor index counts as none")
        << forms::Desktop{sideBySide(), 7, second} << 1 << forms::Point{1333, 174};
    // The second monitor spans x −1280 to 0 and y −256 to 768: −1280 + (1280 − 406) / 2 = −843 and
    // −256 + (1024 − 420) / 2 = 46.
    QTest::newRow("a monitor left of the primary, at negative x")
        << forms::Desktop{{monitor(LeftMonitor, true), monitor({-1280, -256, 1280, 1024})}, second, none} << 1
        << forms::Point{-843, 46};
    // 640 x 480 less a 48-px bottom panel leaves 432: the lower edge stays 6 px above the panel.
    QTest::newRow("bottom panel strut")
        << forms::Desktop{{monitor({0, 0, 640, 480}, true, {0, 0, 0, 48})}, none, none} << 0
        << forms::Point{117, 6};
    // The work area on the second monitor starts at y 30 and is 738 high: 30 + (738 − 420) / 2 =
    // 189.
    QTest::newRow("top panel on the second monitor")
        << forms::Desktop{{monitor(LeftMonitor, true), monitor(RightMonitor, false, {0, 30, 0, 0})},
                          second,
                          none}
        << 1 << forms::Point{1333, 189};
    // The work area starts at x 64 and is 960 wide: 64 + (960 − 406) / 2 = 341.
    QTest::newRow("left dock") << forms::Desktop{{monitor(LeftMonitor, true, {64, 0, 0, 0})}, none, none} << 0
                               << forms::Point{341, 174};
    // The work area starts at y 20 and is 332 high, less than 420, so the top is held at 20 rather
    // than centred upward. Horizontally the window still centres at (800 − 406) / 2 = 197.
    QTest::newRow("window taller than the work area: its caption stays on screen")
        << forms::Desktop{{monitor({0, 0, 800, 400}, true, {0, 20, 0, 48})}, none, none} << 0
        << forms::Point{197, 20};
    // The work area on the small monitor is 1034, 0, 310 x 216. Neither axis fits, so the corner
    // sits at the work area's top-left.
    QTest::newRow("window larger than the work area both ways")
        << forms::Desktop{{monitor(LeftMonitor, true), monitor({1024, 0, 320, 240}, false, {10, 0, 0, 24})},
                          second,
                          none}
        << 1 << forms::Point{1034, 0};
    // This Monitor has an empty work-area rect, and the expected corner matches centring on the
    // full 1024 x 768.
    QTest::newRow("an empty work area gives the whole monitor")
        << forms::Desktop{{forms::Monitor{LeftMonitor, {}, true}}, none, none} << 0 << forms::Point{309, 174};
    // With no monitors, placementMonitor chooses nothing and the corner is 0, 0.
    QTest::newRow("no monitor at all") << forms::Desktop{} << -1 << forms::Point{0, 0};
}

void RulesTest::windowOpensOnTheMonitorInUse() {
    QFETCH(forms::Desktop, desktop);
    QFETCH(int, monitor);
    QFETCH(forms::Point, corner);
    auto window = made_up::window("Button");
    window.units[0].width = 406;
    window.units[0].height = 420;
    // placementMonitor's choice is compared with the row's, with -1 mapped to nullopt through
    // toIndex.
    QCOMPARE(forms::placementMonitor(desktop), toIndex(monitor));
    const forms::Point at = forms::startPosition(window, desktop);
    QCOMPARE(at, corner);

    // Whatever fits lies wholly inside the chosen monitor's free area, never across two monitors.
    const forms::Rect area = forms::placementArea(desktop);
    // The containment check is skipped when there is no monitor or the window does not fit the
    // area placementArea returns, because clamping rather than centring then decides the corner.
    if (monitor >= 0 && area.width >= 406 && area.height >= 420) {
        QVERIFY(at.x >= area.x && at.x + 406 <= area.x + area.width);
        QVERIFY(at.y >= area.y && at.y + 420 <= area.y + area.height);
    }
}

void RulesTest::clientSizeIsOuterSizeLessFrame_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // The classic frame comes from the library constant: 379 − 6 = 373 wide, and 350 less its top
    // and bottom leaves 325 high.
    const auto classic = forms::ClassicFixedFrame;
    // 3 px on every side and a 19 px caption.
    QTest::newRow("classic fixed frame")
        << classic.left << classic.top << classic.right << classic.bottom << 373 << 325;
    // 379 − 1 − 1 = 377 wide and 350 − 20 − 1 = 329 high.
    QTest::newRow("openbox frame 1, 20, 1, 1") << 1 << 20 << 1 << 1 << 377 << 329;
    QTest::newRow("no frame") << 0 << 0 << 0 << 0 << 379 << 350;
}

void RulesTest::clientSizeIsOuterSizeLessFrame() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(int, width);
    QFETCH(int, height);
    auto window = made_up::window("");
    window.units[0].width = 379;
    window.units[0].height = 350;
    // The frame is passed as left, top, right, bottom.
    QCOMPARE(forms::clientSize(window, {left, top, right, bottom}), (forms::Size{width, height}));
}

// Group boxes here have a caption line 16 px high: their frame lies in the top 16 rows and the
// outer 2 px of the other edges. A control's place is in its container's coordinates.
void RulesTest::ownBackgroundWhereSomethingElseWouldShow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("picture"); // the window shows a background picture
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("expected");
    // at=x,y,w,h places a control in its container's coordinates, so this label covers x 10 to 60
    // and y 10 to 30.
    const QString label = "Label:0:at=10,10,50,20";
    QTest::newRow("alone on the window") << label << false << 1 << false;
    QTest::newRow("a colour of its own") << label + ":bg=ff" << false << 1 << true;
    QTest::newRow("on the window's picture") << label << true << 1 << true;
    // The second label at 30,15 comes later in the list, so it lies below the first, and the two
    // overlap.
    QTest::newRow("over a sibling below it") << label + " Label:0:at=30,15,50,20" << false << 1 << true;
    // This row asks about unit 2 instead: it lies under label 1, and nothing lies below it.
    QTest::newRow("under a sibling, over nothing")
        << label + " Label:0:at=30,15,50,20" << false << 2 << false;
    // x 60 starts exactly where label 1 ends, so the two labels touch but do not overlap.
    QTest::newRow("beside a sibling below it") << label + " Label:0:at=60,10,50,20" << false << 1 << false;
    const QString group = "GroupBox:0:at=10,10,200,150";
    // The child at y 20 with height 20 lies below the 16-row caption line and clear of the 2 px
    // edges of the 200 x 150 group.
    QTest::newRow("in a group box, clear of its frame")
        << group + " Label:0:in=1:at=10,20,50,20" << false << 2 << false;
    // y 15 is below 16, so the child reaches into the caption line.
    QTest::newRow("in a group box, on its caption line")
        << group + " Label:0:in=1:at=10,15,50,20" << false << 2 << true;
    // x 150 + 49 = 199, so the child reaches into the right edge at columns 198 and 199.
    QTest::newRow("in a group box, on its right edge")
        << group + " Label:0:in=1:at=150,50,49,20" << false << 2 << true;
    // y 129 + 20 = 149, so the child reaches into the bottom edge at rows 148 and 149.
    QTest::newRow("in a group box, on its bottom edge")
        << group + " Label:0:in=1:at=10,129,50,20" << false << 2 << true;
    // The group box itself covers the picture, so a child clear of its frame sees only the group
    // box.
    QTest::newRow("in a group box on the picture, which the group box covers")
        << group + " Label:0:in=1:at=10,20,50,20" << true << 2 << false;
    QTest::newRow("group box on the picture") << group << true << 1 << true;
    // Label 1 at 30,60 in window coordinates is group-local 20,50, inside the group box and clear
    // of its frame.
    QTest::newRow("over a group box's empty inside")
        << "Label:0:at=30,60,50,20 " + group << false << 1 << false;
    // The label spans x 5 to 25, which crosses the group box's left edge at x 10 and 11.
    QTest::newRow("over a group box's frame") << "Label:0:at=5,60,20,20 " + group << false << 1 << true;
    // The child at group-local 20,40 sits at window 30,50 to 80,70, and label 1 at 40,60 overlaps
    // it.
    QTest::newRow("over a control inside a group box below")
        << "Label:0:at=40,60,50,20 " + group + " Label:0:in=2:at=20,40,50,20" << false << 1 << true;
    // The child at group-local 20,80 starts at window y 90, below label 1's rows 60 to 80.
    QTest::newRow("beside a control inside a group box below")
        << "Label:0:at=40,60,50,20 " + group + " Label:0:in=2:at=20,80,50,20" << false << 1 << false;
    // bg=ff gives the group box a colour of its own, which differs from the label's.
    QTest::newRow("over a group box of another colour")
        << "Label:0:at=30,60,50,20 " + group + ":bg=ff" << false << 1 << true;
    QTest::newRow("in a group box of another colour")
        << group + ":bg=ff Label:0:in=1:at=10,20,50,20" << false << 2 << true;
    // Both sides have the same colour, so nothing different shows beneath the child.
    QTest::newRow("in a group box of its own colour")
        << group + ":bg=ff Label:0:in=1:at=10,20,50,20:bg=ff" << false << 2 << false;
    // The outer label holds the inner one but is not a group box, and the inner label is still
    // expected to paint its own background.
    QTest::newRow("in a unit that holds nothing")
        << label + " Label:0:in=1:at=20,20,10,10" << false << 2 << true;
    QTest::newRow("check box") << "CheckBox:0:at=10,10,50,20" << false << 1 << false;
    // The radio box overlaps the edit box that comes later in the list.
    QTest::newRow("radio button over a sibling")
        << "RadioBox:0:at=10,10,50,20 EditBox:0:at=20,20,50,20" << false << 1 << true;
}

void RulesTest::ownBackgroundWhereSomethingElseWouldShow() {
    QFETCH(QString, window);
    QFETCH(bool, picture);
    QFETCH(int, unit);
    QFETCH(bool, expected);
    // The rows only need a picture to be present.
    static constexpr std::uint8_t SomePicture[] = {0xff, 0xd8, 0xff};
    auto description = made_up::window(window);
    if (picture)
        std::get<forms::WindowSettings>(description.units[0].settings).background_picture.bytes = SomePicture;
    std::vector<std::size_t> asked;
    // lineHeight reports a 16 px caption line for any unit and records which units it was asked
    // about.
    const auto lineHeight = [&asked](std::size_t group) {
        asked.push_back(group);
        return 16;
    };
    QCOMPARE(forms::paintsOwnBackground(description, static_cast<std::size_t>(unit), lineHeight), expected);
    // The callback must only ever be asked about group boxes.
    for (std::size_t group : asked)
        QCOMPARE(description.units[group].kind, forms::Kind::GroupBox);
}

void RulesTest::editBoxGrowsToOneLineButNeverShrinks_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("too low grows") << 10 << 20;
    QTest::newRow("exactly one line") << 20 << 20;
    QTest::newRow("taller stays") << 33 << 33;
}

void RulesTest::editBoxGrowsToOneLineButNeverShrinks() {
    QFETCH(int, stored);
    QFETCH(int, expected);
    // With a line height of 16 and 2 as the third argument, the rows expect 20 as the floor: 10
    // rises to 20, 20 stays, and 33 is never cut down.
    QCOMPARE(forms::editBoxHeight(stored, 16, 2), expected);
}

// The default GUI font as the system makes it at each desktop setting, and its height at 96 dpi.
void RulesTest::fontHeightsAreTakenBackToTheLayoutResolution_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("expected");
    QTest::newRow("96 dpi: as it is") << -11 << 96 << -11;
    // Each row is height × 96 / dpi rounded to the nearest: −14 × 96 / 120 = −11.2 gives −11, and
    // −16 × 96 / 144 ≈ −10.67 also gives −11.
    QTest::newRow("120 dpi, 125 %") << -14 << 120 << -11;
    QTest::newRow("144 dpi, 150 %") << -16 << 144 << -11;
    QTest::newRow("192 dpi, 200 %") << -22 << 192 << -11;
    // −15 × 96 / 192 = −7.5 becomes −8, and in the positive row 7.5 becomes 8.
    QTest::newRow("half a pixel rounds away from zero") << -15 << 192 << -8;
    QTest::newRow("a cell height") << 30 << 144 << 20;
    QTest::newRow("a positive half pixel") << 15 << 192 << 8;
    // −9 × 96 / 72 = −12, so a resolution below 96 enlarges the height.
    QTest::newRow("below 96 dpi grows") << -9 << 72 << -12;
    QTest::newRow("0, the system's choice") << 0 << 192 << 0;
    // A dpi of 0 or below leaves the height as it was.
    QTest::newRow("no resolution known") << -22 << 0 << -22;
    QTest::newRow("a resolution below zero") << -22 << -96 << -22;
}

void RulesTest::fontHeightsAreTakenBackToTheLayoutResolution() {
    QFETCH(int, height);
    QFETCH(int, dpi);
    QFETCH(int, expected);
    // Pins LayoutDpi at 96 so the row values hold.
    QCOMPARE(forms::LayoutDpi, 96);
    QCOMPARE(forms::heightAtLayoutDpi(height, dpi), expected);
}

void RulesTest::fontRuleForcesCharSetPrecisionQualityPitch_data() {
    QTest::addColumn<int>("charSet");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("pitch");
    // The precision value is written to both the out precision and the clip precision.
    QTest::newRow("GB2312, odd precisions") << 134 << 3 << 5 << 0x31;
    QTest::newRow("all zero") << 0 << 0 << 0 << 0;
    QTest::newRow("all 255") << 255 << 255 << 255 << 255;
    // Values that already equal the forced ones must come through unchanged.
    QTest::newRow("already the defaults") << 1 << 0 << 2 << 0;
}

void RulesTest::fontRuleForcesCharSetPrecisionQualityPitch() {
    QFETCH(int, charSet);
    QFETCH(int, precision);
    QFETCH(int, quality);
    QFETCH(int, pitch);
    // Starting from unusualFont lets the test check that every other field survives.
    forms::LogFont stored = unusualFont();
    stored.char_set = static_cast<std::uint8_t>(charSet);
    stored.out_precision = static_cast<std::uint8_t>(precision);
    stored.clip_precision = static_cast<std::uint8_t>(precision);
    stored.quality = static_cast<std::uint8_t>(quality);
    stored.pitch_and_family = static_cast<std::uint8_t>(pitch);

    // fontRecord serialises the record and systemFont reads it back, so the test checks the fields
    // after a full round trip.
    const std::optional<forms::LogFont> font = forms::systemFont(forms::fontRecord(stored));
    QVERIFY(font.has_value());
    // Whatever the row held, the char set comes back as DefaultCharSet (pinned at 1), both
    // precisions as 0, quality as 2, and pitch and family as 0.
    QCOMPARE(font->char_set, forms::font_fields::DefaultCharSet);
    QCOMPARE(font->char_set, std::uint8_t{1});
    QCOMPARE(font->out_precision, std::uint8_t{0});
    QCOMPARE(font->clip_precision, std::uint8_t{0});
    QCOMPARE(font->quality, std::uint8_t{2});
    QCOMPARE(font->pitch_and_family, std::uint8_t{0});

    // Every field of unusualFont outside the forced set comes back unchanged.
    QCOMPARE(font->height, -19);
    QCOMPARE(font->width, 7);
    QCOMPARE(font->escapement, 900);
    QCOMPARE(font->orientation, -450);
    QCOMPARE(font->weight, 700);
    QCOMPARE(font->italic, std::uint8_t{1});
    QCOMPARE(font->underline, std::uint8_t{1});
    QCOMPARE(font->strike_out, std::uint8_t{1});
    // The face name must survive byte for byte.
    QCOMPARE(QByteArray::fromStdString(forms::faceName(*font)), QByteArray("\xbf\xac\xcc\xe5"));
}

void RulesTest::fontRecordIsTheSystemLayout() {
    const forms::FontRecord record = forms::fontRecord(unusualFont());
    // The record length must equal both LogFontRecordSize and 60.
    QCOMPARE(record.bytes.size(), forms::LogFontRecordSize);
    QCOMPARE(record.bytes.size(), std::size_t{60});
    const auto byte = [&](std::size_t at) { return static_cast<int>(record.bytes[at]); };
    // height -19, little-endian
    QCOMPARE(byte(0), 0xED);
    // −19 as a 32-bit value is 0xFFFFFFED, so byte 0 is 0xED and bytes 1 to 3 are 0xFF.
    QCOMPARE(byte(1), 0xFF);
    QCOMPARE(byte(3), 0xFF);
    // Each integer field takes four bytes: height at 0, width at 4, escapement at 8 and weight at
    // 16. 900 is 0x0384, so bytes 8 and 9 are 0x84 and 0x03.
    QCOMPARE(byte(4), 7);          // width
    QCOMPARE(byte(8), 900 & 0xFF); // escapement
    QCOMPARE(byte(9), 900 >> 8);
    QCOMPARE(byte(16), 700 & 0xFF); // weight
    QCOMPARE(byte(17), 700 >> 8);
    // The single-byte fields start at 20 with italic; the char set is at 23, quality at 26, and
    // pitch and family at 27.
    QCOMPARE(byte(20), 1);    // italic
    QCOMPARE(byte(23), 134);  // char set
    QCOMPARE(byte(26), 5);    // quality
    QCOMPARE(byte(27), 0x31); // pitch and family
    // The face name starts at 28. Its four bytes fill 28 to 31, and byte 32 holds the terminating
    // zero.
    QCOMPARE(byte(28), 0xBF); // face name
    QCOMPARE(byte(31), 0xE5);
    QCOMPARE(byte(32), 0);
}

void RulesTest::fontRecordOfWrongLengthGivesDefault_data() {
    QTest::addColumn<int>("length");
    // Lengths one byte either side of 60, zero, and 56 must all be refused.
    QTest::newRow("59 bytes") << 59;
    QTest::newRow("61 bytes") << 61;
    QTest::newRow("no record") << 0;
    QTest::newRow("the short record of another system (56)") << 56;
}

void RulesTest::fontRecordOfWrongLengthGivesDefault() {
    QFETCH(int, length);
    forms::FontRecord record = forms::fontRecord(unusualFont());
    // resize truncates the record, or pads it with zero bytes, to the row's length.
    record.bytes.resize(static_cast<std::size_t>(length), 0);
    // Both the raw parser and systemFont refuse a record of the wrong length.
    QVERIFY(!forms::parseFontRecord(record).has_value());
    QVERIFY(!forms::systemFont(record).has_value());
}

void RulesTest::escape_data() {
    QTest::addColumn<bool>("escCloses");
    QTest::addColumn<QString>("modifiers");
    QTest::addColumn<QString>("action");
    QTest::newRow("esc_closes on: Esc closes") << true << ""
                                               << "Close";
    QTest::newRow("esc_closes on: Shift+Esc closes") << true << "shift"
                                                     << "Close";
    // With esc_closes on, Ctrl or Alt with Esc is passed on, while Shift does not stop the window
    // closing.
    QTest::newRow("esc_closes on: Ctrl+Esc is the system's") << true << "ctrl"
                                                             << "PassOn";
    QTest::newRow("esc_closes on: Alt+Esc is the system's") << true << "alt"
                                                            << "PassOn";
    QTest::newRow("esc_closes off: Esc goes to the control") << false << ""
                                                             << "PassOn";
    QTest::newRow("esc_closes off: Shift+Esc goes to the control") << false << "shift"
                                                                   << "PassOn";
}

void RulesTest::escape() {
    QFETCH(bool, escCloses);
    QFETCH(QString, modifiers);
    QFETCH(QString, action);
    auto window = made_up::window("Button EditBox");
    std::get<forms::WindowSettings>(window.units[0].settings).esc_closes = escCloses;
    // The decision must be the same with nothing focused, the button focused, or the edit box
    // focused.
    for (int focused : {-1, 1, 2})
        QCOMPARE(describe(forms::decideKey(window, toIndex(focused), press(Key::Escape, modifiers))), action);
}

void RulesTest::enter_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<bool>("enterMovesFocus");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("action");

    // The default flag marks a default button, and multi and readonly set up an edit box.
    QTest::newRow("multi-line editable edit box takes Enter")
        << "Button:0:default EditBox:0:multi" << false << 2 << "PassOn";
    QTest::newRow("multi-line edit box takes Enter before enter_moves_focus")
        << "Button EditBox:0:multi" << true << 2 << "PassOn";
    QTest::newRow("read-only multi-line edit box does not")
        << "Button:0:default EditBox:0:multi:readonly" << false << 2 << "Click 1";
    // A single-line edit box leaves Enter to the rules, so the default button at 2 is clicked.
    QTest::newRow("single-line edit box does not") << "EditBox Button:0:default" << false << 1 << "Click 2";
    QTest::newRow("focused default Button is clicked")
        << "Button:0:default Button:0:default" << false << 2 << "Click 2";
    QTest::newRow("focused default SuperBtn is clicked")
        << "Button:0:default SuperBtn:0:default" << false << 2 << "Click 2";
    QTest::newRow("focused default button wins over enter_moves_focus")
        << "Button Button:0:default" << true << 2 << "Click 2";
    // The focus cycle is 3, 2, 1, so Enter from 2 goes to 1, and from 1 it wraps to 3.
    QTest::newRow("enter_moves_focus acts as Tab") << "Button EditBox Button" << true << 2 << "Focus 1";
    QTest::newRow("enter_moves_focus wraps") << "Button EditBox Button" << true << 1 << "Focus 3";
    QTest::newRow("enter_moves_focus before a default button elsewhere")
        << "Button:0:default EditBox" << true << 2 << "Focus 1";
    // The default buttons have tab orders 5 and 1, so focus order would put 3 first; list order
    // gives 2.
    QTest::newRow("first default button in list order, not focus order")
        << "EditBox Button:5:default Button:1:default" << false << 1 << "Click 2";
    QTest::newRow("default button clicked with nothing focused")
        << "Label Button:0:default" << false << -1 << "Click 2";
    // The disabled default at 2 is passed over for the enabled one at 3.
    QTest::newRow("disabled default button skipped")
        << "EditBox Button:0:default:disabled SuperBtn:0:default" << false << 1 << "Click 3";
    QTest::newRow("focused button that is no default: nothing") << "Button Button" << false << 1 << "Swallow";
    QTest::newRow("no default button: nothing") << "EditBox CheckBox RadioBox" << false << 1 << "Swallow";
    QTest::newRow("only a disabled default button: nothing")
        << "EditBox Button:0:default:disabled" << false << 1 << "Swallow";
    // None of these units is a default button.
    QTest::newRow("the start window's shape: nothing")
        << "TransLabel SuperBtn ShapeBox" << false << 2 << "Swallow";
}

// Taken together, the rows give Enter this order: a focused editable multi-line edit box keeps the
// key, then a focused default button is clicked, then enter_moves_focus moves the focus as Tab
// does, then the first enabled default button in list order is clicked, and otherwise the key is
// swallowed.
void RulesTest::enter() {
    QFETCH(QString, spec);
    QFETCH(bool, enterMovesFocus);
    QFETCH(int, focused);
    QFETCH(QString, action);
    auto window = made_up::window(spec);
    std::get<forms::WindowSettings>(window.units[0].settings).enter_moves_focus = enterMovesFocus;
    QCOMPARE(describe(forms::decideKey(window, toIndex(focused), press(Key::Enter))), action);
}

void RulesTest::mnemonics_data() {
    QTest::addColumn<QByteArrayList>("texts"); // GBK captions of buttons at list index 1, 2, ...
    QTest::addColumn<int>("disabled");         // list index of a disabled button, or -1
    QTest::addColumn<int>("hidden");           // list index of a hidden button, or -1
    QTest::addColumn<char>("character");
    QTest::addColumn<QString>("modifiers");
    QTest::addColumn<QString>("action");

    // Alt+X finds the &x of "E&xit" on the second button.
    QTest::newRow("&x selects") << QByteArrayList{"&Open", "E&xit"} << -1 << -1 << 'X' << "alt"
                                << "Select 2";
    QTest::newRow("letters match either case") << QByteArrayList{"&open"} << -1 << -1 << 'O' << "alt"
                                               << "Select 1";
    QTest::newRow("digits") << QByteArrayList{"Item &1", "Item &2"} << -1 << -1 << '2' << "alt"
                            << "Select 2";
    // "&&" is a literal '&', so the x after it is no mnemonic, and an Alt key that matches nothing
    // is swallowed.
    QTest::newRow("&& shows an '&' and is no mnemonic") << QByteArrayList{"a&&x"} << -1 << -1 << 'X' << "alt"
                                                        << "Swallow";
    // After the "&&", the third '&' marks x.
    QTest::newRow("&& then &x") << QByteArrayList{"&&&x"} << -1 << -1 << 'X' << "alt"
                                << "Select 1";
    QTest::newRow("first in list order") << QByteArrayList{"&Go", "&Get"} << -1 << -1 << 'G' << "alt"
                                         << "Select 1";
    // The disabled first button is skipped, so the second button's G is used.
    QTest::newRow("disabled control skipped") << QByteArrayList{"&Go", "&Get"} << 1 << -1 << 'G' << "alt"
                                              << "Select 2";
    QTest::newRow("hidden control skipped") << QByteArrayList{"&Get", "&Go"} << -1 << 1 << 'G' << "alt"
                                            << "Select 2";
    // The two bytes before the '&' are taken as one character, so the '&' after them is still
    // seen.
    QTest::newRow("'&' after a double-byte character")
        << QByteArrayList{"\xb0\xa1&x"} << -1 << -1 << 'X' << "alt"
        << "Select 1";
    // 0x81 0x41 is one character whose trail byte reads as 'A': the mnemonic is that character.
    QTest::newRow("'&' before a double-byte character with an ASCII trail byte")
        << QByteArrayList{"&\x81\x41"} << -1 << -1 << 'A' << "alt"
        << "Swallow";
    // The window title "&Xylophone" has an X mnemonic, yet Alt+X is swallowed because only the
    // controls are searched.
    QTest::newRow("the window's own title is no control")
        << QByteArrayList{"&Open"} << -1 << -1 << 'X' << "alt"
        << "Swallow";
    QTest::newRow("no '&' at all: nothing")
        << QByteArrayList{"\xc6\xf4\xb6\xaf\xd0\xad\xd2\xe9"} << -1 << -1 << 'Q' << "alt"
        << "Swallow";
    // Without Alt, or with Ctrl added to it, the key is passed on rather than swallowed.
    QTest::newRow("without Alt the key goes to the control") << QByteArrayList{"&x"} << -1 << -1 << 'X' << ""
                                                             << "PassOn";
    QTest::newRow("Ctrl+Alt is no mnemonic") << QByteArrayList{"&x"} << -1 << -1 << 'X' << "alt ctrl"
                                             << "PassOn";
}

void RulesTest::mnemonics() {
    QFETCH(QByteArrayList, texts);
    QFETCH(int, disabled);
    QFETCH(int, hidden);
    QFETCH(char, character);
    QFETCH(QString, modifiers);
    QFETCH(QString, action);
    auto window = made_up::window("");
    // The title holds &X so the title row can show that window titles are not searched.
    std::get<forms::WindowSettings>(window.units[0].settings).title = forms::gbk("&Xylophone");
    for (const QByteArray& text : texts) {
        // Each button takes the next list index, and its id comes from controlId of that index, so
        // lookups by index and by id agree.
        const std::size_t index = window.units.size();
        window.units.push_back({.kind = forms::Kind::Button,
                                .id = made_up::controlId(index),
                                .tab_stop = true,
                                .settings = forms::ButtonSettings{.text = forms::gbk(text.toStdString())}});
    }
    // Index 0 is the window, so only values above 0 name a button; -1 means none.
    if (disabled > 0)
        window.units[static_cast<std::size_t>(disabled)].disabled = true;
    if (hidden > 0)
        window.units[static_cast<std::size_t>(hidden)].visible = false;
    KeyPress key = press(Key::Character, modifiers);
    key.character = character;
    // Mnemonics are decided with nothing focused.
    QCOMPARE(describe(forms::decideKey(window, std::nullopt, key)), action);
}

void RulesTest::radioSets_data() {
    QTest::addColumn<int>("radio");
    QTest::addColumn<QList<int>>("set");
    // 1: group A, 2..3 in A, 4..6 on the window, 7: group B, 8 in B, 9: check box in A
    QTest::newRow("in group A, focus order") << 2 << QList<int>{3, 2};
    QTest::newRow("on the window") << 5 << QList<int>{6, 5, 4};
    // Group B holds one radio, so its set is just that radio.
    QTest::newRow("alone in group B") << 8 << QList<int>{8};
    QTest::newRow("a group box is no radio") << 1 << QList<int>{};
    QTest::newRow("a check box is no radio") << 9 << QList<int>{};
}

void RulesTest::radioSets() {
    QFETCH(int, radio);
    QFETCH(QList<int>, set);
    const auto window = made_up::window("GroupBox RadioBox:0:in=1 RadioBox:0:in=1 RadioBox RadioBox RadioBox "
                                        "GroupBox RadioBox:0:in=7 CheckBox:0:in=1");
    // radioSet returns the set in focus order, and a unit that is no radio gives an empty set.
    QCOMPARE(toList(forms::radioSet(window, static_cast<std::size_t>(radio))), set);
}

void RulesTest::radioArrows_data() {
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    const int right = static_cast<int>(Key::Right), down = static_cast<int>(Key::Down);
    const int left = static_cast<int>(Key::Left), up = static_cast<int>(Key::Up);
    // The set on the window in focus order: 6, 5, 4.
    QTest::newRow("Right to the next") << 6 << right << "CheckRadio 5";
    QTest::newRow("Down to the next") << 5 << down << "CheckRadio 4";
    QTest::newRow("Down wraps") << 4 << down << "CheckRadio 6";
    QTest::newRow("Left to the previous") << 5 << left << "CheckRadio 6";
    QTest::newRow("Up wraps") << 6 << up << "CheckRadio 4";
    QTest::newRow("within group A only") << 3 << right << "CheckRadio 2";
    QTest::newRow("group A wraps") << 2 << down << "CheckRadio 3";
    // Moving within a set of one is swallowed rather than passed on.
    QTest::newRow("a set of one: nothing") << 8 << right << "Swallow";
    QTest::newRow("arrows on a check box go to it") << 9 << right << "PassOn";
    // From 13, Down skips the disabled 12 to reach 11; from 11, Up skips it again to reach 13.
    QTest::newRow("disabled radio skipped") << 13 << down << "CheckRadio 11";
    QTest::newRow("disabled radio skipped backwards") << 11 << up << "CheckRadio 13";
}

void RulesTest::radioArrows() {
    QFETCH(int, focused);
    QFETCH(int, key);
    QFETCH(QString, action);
    // 10: group C with 11, 12 (disabled), 13 and 14 in it: its candidates in focus order are 14, 13, 11.
    const auto window = made_up::window("GroupBox RadioBox:0:in=1 RadioBox:0:in=1 RadioBox RadioBox RadioBox "
                                        "GroupBox RadioBox:0:in=7 CheckBox:0:in=1 GroupBox RadioBox:0:in=10 "
                                        "RadioBox:0:in=10:disabled RadioBox:0:in=10 RadioBox:0:in=10");
    // The Key value travels through the row as an int and is cast back here.
    const auto decided = forms::decideKey(window, toIndex(focused), press(static_cast<Key>(key)));
    QCOMPARE(describe(decided), action);
}

namespace {

// Records handler calls in order. The binding tests share it, and each one clears it before
// invoking a handler.
QList<QString> s_calls;
void firstHandler() {
    s_calls.append("first");
}
void secondHandler() {
    s_calls.append("second");
}
// Formats its three arguments so the test can check that they arrive in order and unchanged.
void pressHandler(std::int32_t x, std::int32_t y, std::int32_t keys) {
    s_calls.append(QString("press %1 %2 %3").arg(x).arg(y).arg(keys));
}

// Unit 1 has two Clicked bindings with a LeftButtonDown binding between them, unit 2 binds only
// LeftButtonDown, and the label at 3 binds nothing.
forms::WindowDescription windowWithBindings() {
    auto window = made_up::window("Button Button Label");
    window.units[1].bindings = {{forms::event::Clicked, firstHandler},
                                {forms::event::LeftButtonDown, pressHandler},
                                {forms::event::Clicked, secondHandler}};
    window.units[2].bindings = {{forms::event::LeftButtonDown, pressHandler}};
    return window;
}

} // namespace

void RulesTest::firstBindingDecides() {
    const auto window = windowWithBindings();
    // Registry::build takes the array of window pointers; the optional error out-parameter carries
    // a message when the build fails.
    const forms::WindowDescription* windows[] = {&window};
    forms::DescriptionError error;
    const auto registry = forms::Registry::build(windows, &error);
    QVERIFY2(registry.has_value(), error.message.c_str());
    s_calls.clear();
    // Event code 0 is asked for, and only firstHandler appends "first", so this test expects 0 to
    // select unit 1's Clicked bindings and the earlier of the two to win.
    const forms::Handler* handler = registry->handlerFor(made_up::WindowId, made_up::controlId(1), 0);
    QVERIFY(handler != nullptr);
    forms::invoke(*handler, {});
    QCOMPARE(s_calls, QList<QString>{"first"});
}

void RulesTest::unitWithoutBindingRaisesToNoEffect() {
    const auto window = windowWithBindings();
    const forms::WindowDescription* windows[] = {&window};
    const auto registry = forms::Registry::build(windows);
    QVERIFY(registry.has_value());
    // Unit 2 has no Clicked binding, the label has no bindings at all, the window's own unit has
    // no Created binding, and an unknown window id finds nothing, so each lookup gives nullptr.
    QVERIFY(registry->handlerFor(made_up::WindowId, made_up::controlId(2), forms::event::Clicked) == nullptr);
    QVERIFY(registry->handlerFor(made_up::WindowId, made_up::controlId(3), forms::event::LeftButtonDown) ==
            nullptr);
    QVERIFY(registry->handlerFor(made_up::WindowId, made_up::OwnUnit, forms::event::Created) == nullptr);
    QVERIFY(registry->handlerFor(0x52000002, made_up::controlId(1), forms::event::Clicked) == nullptr);
    // Unit 2's LeftButtonDown binding is found, which shows that the lookup above failed on the
    // missing event rather than on the unit.
    QVERIFY(registry->handlerFor(made_up::WindowId, made_up::controlId(2), forms::event::LeftButtonDown) !=
            nullptr);
}

void RulesTest::handlerReceivesTheEventArguments() {
    const auto window = windowWithBindings();
    const forms::WindowDescription* windows[] = {&window};
    const auto registry = forms::Registry::build(windows);
    QVERIFY(registry.has_value());
    const forms::Handler* handler =
        registry->handlerFor(made_up::WindowId, made_up::controlId(1), forms::event::LeftButtonDown);
    QVERIFY(handler != nullptr);
    // pressHandler takes three int32 values, so arityOf reports 3.
    QCOMPARE(forms::arityOf(*handler), std::size_t{3});
    s_calls.clear();
    // Ctrl + Alt shows as 5 in the expected output, so the key state is passed as a single
    // integer.
    const std::int32_t args[] = {17, -3, forms::key_state::Ctrl + forms::key_state::Alt};
    forms::invoke(*handler, args);
    const std::int32_t tooFew[] = {1, 2};
    // A call with fewer arguments than the arity records nothing: only the first invoke appears in
    // s_calls.
    forms::invoke(*handler, tooFew);
    QCOMPARE(s_calls, QList<QString>{"press 17 -3 5"});
}

void RulesTest::registryFindsByWindowIdentifier() {
    const auto first = made_up::window("Button");
    auto second = made_up::window("");
    // The second window gets its own window id and unit id so that find can tell the two windows
    // apart.
    second.id = 0x52000009;
    second.units[0].id = 0x06000009;
    const forms::WindowDescription* windows[] = {&first, &second};
    const auto registry = forms::Registry::build(windows);
    QVERIFY(registry.has_value());
    // find looks windows up by window id only. A unit's id is not a key, and an unregistered
    // window id gives nullptr.
    QCOMPARE(registry->find(0x52000009), &second);
    QCOMPARE(registry->find(made_up::WindowId), &first);
    QVERIFY(registry->find(0x52000002) == nullptr);
    QVERIFY(registry->find(0x06000009) == nullptr);
}

// Runs the tests without creating a QApplication, so no display is needed; the moc include that
// follows supplies the Q_OBJECT code for this class, which is defined in a .cpp file.
QTEST_APPLESS_MAIN(RulesTest)
#include "test_rules.moc"
