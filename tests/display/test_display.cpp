/*
 * Tests chooseDisplay on sessions made of a platform the user named (possibly a
 * semicolon-separated list), the X11 and Wayland display names, and probes saying which display
 * answers. Each row gives the platform expected (empty when none is chosen) and the problem text
 * (empty when none is reported). With nothing named, the rows expect X when its display answers
 * and Wayland otherwise. When the user names a platform that can work, the rows expect an empty
 * platform and no problem. Problem texts name every display that failed, and each reason only
 * once.
 */
#include "toolkit/qt/display.h"

#include <QTest>
#include <set>
#include <string>

using toolkit::qt::DisplayChoice;
using toolkit::qt::DisplaySession;

// Lets std::string serve as a QTest column type.
Q_DECLARE_METATYPE(std::string)

namespace {

// A session whose servers answer only on the displays listed as live.
DisplaySession session(const std::string& named, const std::string& x11, const std::string& wayland,
                       std::set<std::string> live) {
    // The set is captured by value, so each probe keeps its own copy after session returns. The
    // same probe serves X11 and Wayland, so a name is live whichever server it belongs to.
    auto answers = [live](const std::string& display) { return live.contains(display); };
    // Fills DisplaySession in its field order: named platform, X11 display, Wayland display, then
    // one probe for each.
    return {named, x11, wayland, answers, answers};
}

} // namespace

class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
};

void DisplayTest::choice_data() {
    QTest::addColumn<std::string>("named");
    QTest::addColumn<std::string>("x11");
    QTest::addColumn<std::string>("wayland");
    QTest::addColumn<QStringList>("live");
    QTest::addColumn<std::string>("platform");
    QTest::addColumn<QString>("problem");

    // An empty string stands for an unset variable or for no platform named or chosen.
    const std::string none;
    QTest::newRow("an X server") << none << std::string(":0") << none << QStringList{":0"}
                                 << std::string("xcb") << QString();
    QTest::newRow("a Wayland session with its X server: X")
        << none << std::string(":1") << std::string("wayland-0") << QStringList{":1", "wayland-0"}
        << std::string("xcb") << QString();
    QTest::newRow("a Wayland session whose X server is gone: Wayland")
        << none << std::string(":1") << std::string("wayland-0") << QStringList{"wayland-0"}
        << std::string("wayland") << QString();
    QTest::newRow("Wayland alone") << none << none << std::string("wayland-1") << QStringList{"wayland-1"}
                                   << std::string("wayland") << QString();
    QTest::newRow("no display at all")
        << none << none << none << QStringList{} << none
        << QString("没有可用的显示服务器：DISPLAY 和 WAYLAND_DISPLAY 都没有设置。");
    QTest::newRow("an X display that does not answer") << none << std::string(":99") << none << QStringList{}
                                                       << none << QString("无法连接到显示服务器 \":99\"。");
    QTest::newRow("a Wayland display that does not answer")
        << none << none << std::string("wayland-9") << QStringList{} << none
        << QString("无法连接到显示服务器 \"wayland-9\"。");
    // The line break in the display name appears as '?' in the problem, keeping the message on one
    // line.
    QTest::newRow("a display name with a line break stays on one line")
        << none << std::string(":9\n9") << none << QStringList{} << none
        << QString("无法连接到显示服务器 \":9?9\"。");
    QTest::newRow("neither answers") << none << std::string(":99") << std::string("wayland-9")
                                     << QStringList{} << none
                                     << QString("无法连接到显示服务器 \":99\" 或 \"wayland-9\"。");
    QTest::newRow("the user names X, which answers")
        << std::string("xcb") << std::string(":0") << std::string("wayland-0")
        << QStringList{":0", "wayland-0"} << none << QString();
    QTest::newRow("the user names Wayland beside a live X server")
        << std::string("wayland") << std::string(":0") << std::string("wayland-0")
        << QStringList{":0", "wayland-0"} << none << QString();
    QTest::newRow("the user names X, which does not answer")
        << std::string("xcb") << std::string(":99") << std::string("wayland-0") << QStringList{"wayland-0"}
        << none << QString("无法连接到显示服务器 \":99\"。");
    QTest::newRow("the user names Wayland's EGL platform without a compositor")
        << std::string("wayland-egl") << std::string(":0") << none << QStringList{":0"} << none
        << QString("没有可用的显示服务器：WAYLAND_DISPLAY 没有设置。");
    QTest::newRow("the user's list: Wayland is not there, X is")
        << std::string("wayland;xcb") << std::string(":0") << none << QStringList{":0"} << none << QString();
    QTest::newRow("the user's list: Wayland does not answer, X does")
        << std::string("wayland;xcb") << std::string(":0") << std::string("wayland-9") << QStringList{":0"}
        << none << QString();
    QTest::newRow("the user's list: the first answers")
        << std::string("xcb;wayland") << std::string(":0") << std::string("wayland-0")
        << QStringList{":0", "wayland-0"} << none << QString();
    QTest::newRow("the user's list: the platform after one without a display")
        << std::string("wayland-egl;offscreen") << none << none << QStringList{} << none << QString();
    // Platform names match regardless of case, and whatever follows ':' in an entry does not
    // affect the choice.
    QTest::newRow("the user's list in capitals, with arguments")
        << std::string("WAYLAND:foo;XCB:bar") << std::string(":0") << none << QStringList{":0"} << none
        << QString();
    // Wayland and wayland-egl share the WAYLAND_DISPLAY reason, which appears once, ahead of the X
    // reason, in the list's order.
    QTest::newRow("the user's list: none answers, each reason once")
        << std::string("wayland;xcb;wayland-egl") << std::string(":99") << none << QStringList{} << none
        << QString("没有可用的显示服务器：WAYLAND_DISPLAY 没有设置。无法连接到显示服务器 \":99\"。");
    QTest::newRow("the user's list with empty entries")
        << std::string(";xcb;") << std::string(":99") << none << QStringList{} << none
        << QString("无法连接到显示服务器 \":99\"。");
    // A list with only empty entries counts as nothing named, so the program's own choice, X here,
    // is returned.
    QTest::newRow("a list of nothing leaves the choice to the program")
        << std::string(";") << std::string(":0") << none << QStringList{":0"} << std::string("xcb")
        << QString();
    // A platform that needs no display gives no problem, even when nothing is live.
    QTest::newRow("the user names a platform that needs no display")
        << std::string("offscreen:configfile=x.json") << none << none << QStringList{} << none << QString();
}

void DisplayTest::choice() {
    QFETCH(std::string, named);
    QFETCH(std::string, x11);
    QFETCH(std::string, wayland);
    QFETCH(QStringList, live);
    QFETCH(std::string, platform);
    QFETCH(QString, problem);
    // Turns the row's QStringList into the std::set the probes search.
    std::set<std::string> liveDisplays;
    for (const QString& display : live)
        liveDisplays.insert(display.toStdString());
    const DisplayChoice choice = toolkit::qt::chooseDisplay(session(named, x11, wayland, liveDisplays));
    QCOMPARE(choice.platform, platform);
    QCOMPARE(QString::fromStdString(choice.problem), problem);
}

// No application object is created; chooseDisplay works from the session alone.
QTEST_APPLESS_MAIN(DisplayTest)
#include "test_display.moc"
