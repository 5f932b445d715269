/*
 * Checks how controls built by the Qt backend look against what lies under them in the window.
 * Each test first calls open, which builds a fresh backend and window from a made-up description
 * and waits until the window is shown. The table-driven test grabs the whole window and the
 * control alone, requires the control's region to match pixel for pixel, and then samples its
 * background. After every test, cleanup deletes the backend and requires the window to have gone
 * with it.
 */
#include "made_up.h"
#include "quorvane_artwork.h"
#include "test_windows.h"
#include "toolkit/backend.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/window.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

using qv_test::grabbed;

namespace {

// Drops every event and every window-destroyed notice, so built windows have a sink to report to
// while no test reacts to what they send.
class NoEvents final : public toolkit::EventSink {
public:
    void deliver(forms::WindowId, forms::UnitId, std::int32_t, std::span<const std::int32_t>) override {}
    void windowDestroyed(forms::WindowId) override {}
};

} // namespace

// What a control shows of what lies under it, and what it takes from its container. It shows what it
// paints by itself, on its own background, wherever it lies in the window: over a group box's frame,
// over a sibling below it, on the window's picture; where nothing else lies under it, it leaves its
// background to its container, which has the same colour. Its colours and font are its own, never its
// group box's.
class ContainersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void controlShowsAsItPaintsItself_data();
    void controlShowsAsItPaintsItself();
    void disabledControlKeepsItsTextColour();
    void fontIsItsOwnNotItsGroupBoxs();

private:
    // Returns null when the window is missing or not exposed in time, so every caller wraps it in
    // QVERIFY before touching m_window.
    toolkit::qt::Window* open(const QString& spec, bool picture);

    std::unique_ptr<toolkit::qt::QtBackend> m_backend;
    NoEvents m_sink;
    QPointer<toolkit::qt::Window> m_window;
    forms::WindowDescription m_description;
};

toolkit::qt::Window* ContainersTest::open(const QString& spec, bool picture) {
    m_description = made_up::window(spec);
    // Unit 0 carries the window's own settings; std::get throws std::bad_variant_access if that
    // unit holds another kind of settings.
    if (picture)
        std::get<forms::WindowSettings>(m_description.units[0].settings).background_picture =
            forms::Picture{assets::BackgroundJpg};
    m_backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    m_backend->setSoundPlayer(nullptr);
    toolkit::LiveWindow* live = m_backend->build(m_description, m_sink);
    // As a QPointer, m_window turns null by itself when the backend deletes the window, which is
    // what cleanup checks.
    m_window = m_backend->window(m_description.id);
    if (m_window == nullptr)
        return nullptr;
    live->showAtStartPosition();
    // Grabbing before the window is exposed could capture nothing painted, so a timeout here fails
    // the test rather than comparing empty images.
    return QTest::qWaitForWindowExposed(m_window) ? m_window.data() : nullptr;
}

// Runs after every test function and after every data row, so each row builds its backend from
// scratch.
void ContainersTest::cleanup() {
    m_backend.reset();
    QVERIFY(m_window.isNull());
}

void ContainersTest::controlShowsAsItPaintsItself_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QRgb>("background"); // what shows inside its bottom-right corner; 0: the button face
    // Unit numbers follow the order in the spec, with 0 for the window: in rows that start with
    // the group box, it is unit 1 and the control placed in=1 is unit 2.
    const QString group = "GroupBox:0:at=10,10,200,150";
    const QRgb red = qRgb(255, 0, 0);
    // The check box spans y 8 to 28 and so straddles the group box's top at y 10, where its frame
    // line lies.
    QTest::newRow("check box over a group box's frame line")
        << "CheckBox:0:at=20,8,100,20:text=Over " + group << false << 1 << QRgb(0);
    QTest::newRow("label over a label below it")
        << "Label:0:at=10,10,60,20:text=Above Label:0:at=30,12,60,20:text=Beneath" << false << 1 << QRgb(0);
    QTest::newRow("label in a group box, over its left edge")
        << group + " Label:0:in=1:at=0,40,60,20:text=Edge" << false << 2 << QRgb(0);
    QTest::newRow("label in a group box, clear of its frame")
        << group + " Label:0:in=1:at=10,40,60,20:text=Clear" << false << 2 << QRgb(0);
    QTest::newRow("radio button in a group box, clear of its frame")
        << group + " RadioBox:0:in=1:at=10,40,80,20:text=Clear" << false << 2 << QRgb(0);
    // The expected colour is red only where the label itself has bg=ff; where only its group box
    // has it, the label shows the button face.
    QTest::newRow("label of its own colour") << "Label:0:at=10,10,60,20:bg=ff:text=Red" << false << 1 << red;
    QTest::newRow("label in a group box of another colour")
        << group + ":bg=ff Label:0:in=1:at=10,40,60,20:text=Face" << false << 2 << QRgb(0);
    QTest::newRow("label in a group box of its colour")
        << group + ":bg=ff Label:0:in=1:at=10,40,60,20:bg=ff:text=Red" << false << 2 << red;
    QTest::newRow("label on the window's picture")
        << "Label:0:at=10,10,60,20:text=Face" << true << 1 << QRgb(0);
    QTest::newRow("group box on the window's picture") << group << true << 1 << QRgb(0);
}

void ContainersTest::controlShowsAsItPaintsItself() {
    QFETCH(QString, window);
    QFETCH(bool, picture);
    QFETCH(int, unit);
    QFETCH(QRgb, background);
    QVERIFY(open(window, picture));
    QWidget* control = m_window->control(static_cast<std::size_t>(unit));
    QVERIFY(control);
    // The control's rectangle in window coordinates; mapTo also accounts for controls nested in a
    // group box.
    const QRect place(control->mapTo(m_window, QPoint(0, 0)), control->size());
    const QImage shown = grabbed(m_window);
    const QImage alone = grabbed(control);
    // A pixel-exact match means nothing of a frame, a sibling or the picture beneath shows through
    // the control.
    QCOMPARE(shown.copy(place), alone);
    // A column value of 0 selects the system button face at run time; opaque black is still
    // expressible, since qRgb sets the alpha.
    const QRgb expected = background != 0 ? background : toolkit::qt::buttonFace().rgb();
    // For a 60×20 label at 10,10, bottomRight is (69,29), so the sampled pixel is (66,26), inside
    // the control and clear of its edge.
    QCOMPARE(shown.pixel(place.bottomRight() - QPoint(3, 3)), expected);
}

// Its stored text colour, not the greyed colour of a disabled control.
void ContainersTest::disabledControlKeepsItsTextColour() {
    QVERIFY(open("Label:0:at=10,10,80,20:disabled:text=Disabled", false));
    QWidget* label = m_window->control(1);
    QVERIFY(!label->isEnabled());
    const QImage shown = grabbed(label);
    // Finds the lowest grey level over every pixel of the label; a level below 60 shows dark text
    // was drawn, and a failure prints the level found.
    int darkest = 255;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
}

void ContainersTest::fontIsItsOwnNotItsGroupBoxs() {
    QVERIFY(open("GroupBox:0:at=10,10,200,150:font=bold Label:0:in=1:at=10,40,60,20:text=Plain "
                 "Label:0:at=220,10,60,20:text=Bold:font=bold Label:0:at=220,40,60,20:text=Plain",
                 false));
    const QFont application = QApplication::font();
    // Units 1 and 3 are the bold group box and the label given bold itself; units 2 and 4 are the
    // plain labels inside and outside that group box.
    for (std::size_t unit : {1, 3}) {
        QVERIFY(m_window->control(unit)->font().bold());
        QCOMPARE(m_window->control(unit)->font().pixelSize(), 20);
    }
    for (std::size_t unit : {2, 4}) {
        const QFont font = m_window->control(unit)->font();
        QCOMPARE(font.family(), application.family());
        // The label inside the bold group box must match the application font exactly, as the
        // label outside it does, so nothing is inherited from its container.
        QCOMPARE(font.pixelSize(), application.pixelSize());
        QVERIFY(!font.bold());
    }
}

QTEST_MAIN(ContainersTest)
#include "test_containers.moc"
