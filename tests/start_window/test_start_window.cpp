// The start window as the shell builds it, with real widgets on the offscreen platform: its frame and
// place, what it paints, its focus and keys, its events, and the shell's start, loop and end around it.
#include "app/shell.h"
#include "forms/options_window.h"
#include "forms/start_window.h"
#include "forms/windows.h"
#include "quorvane_artwork.h"
#include "test_windows.h"
#include "toolkit/picture.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"
#include "window_frame.h"

using qv_test::grabbed;
using qv_test::liveWindows;
using qv_test::openMessageBox;

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

namespace {

// Identifiers for window lookups in the backend and the shell. The text check in
// unreadableDescriptionsAreFatal expects StartWindowId to be forms::StartWindow's id.
constexpr forms::WindowId StartWindowId = 0x52010001;
constexpr forms::WindowId OptionsWindowId = 0x52010008;
// Indexes into a description's units. Unit 0 is the window itself, and its Created binding and
// WindowSettings live there.
constexpr std::size_t HeadingUnit = 1;
constexpr std::size_t ButtonUnit = 2;
constexpr std::size_t RingUnit = 3;
// Client-area geometry. The heading ends at x 591, past the client's right edge. The ring is the
// button grown by 2 px on each side: 141..232 by 246..281 around 143..230 by 248..279.
const QRect HeadingPlace(40, 12, 552, 56);
const QRect ButtonPlace(143, 248, 88, 32);
const QRect RingPlace(141, 246, 92, 36);
// Size including the frame. qv_test::expectedClientSize derives the client size from it.
const QSize OuterSize(379, 350);

// What the handlers of the test's own copies of the description saw.
struct Record {
    int clicks = 0;
    int created = 0;
    // Starts true, so if recordCreated never finds the window the check that it was still hidden
    // fails.
    bool windowVisibleWhenCreated = true;
    // Starts false for the same reason: the window must be found for this to turn true.
    bool controlsShownWhenCreated = false;
    // One {x, y, key state} triple per left-button press delivered to the heading's handler.
    QList<QList<int>> presses;
    int endRoutineCalls = 0;
};
// Handlers are plain functions, so they reach the test only through these globals. init() resets
// the record.
Record s_record;
// Set by makeShell and cleared in cleanup, so recordCreated can look up the window while it is
// being built.
toolkit::qt::QtBackend* s_backend = nullptr;
forms::WindowDescription s_second; // a second window that the test copies may open

void countClick() {
    ++s_record.clicks;
}
void recordPress(std::int32_t x, std::int32_t y, std::int32_t keys) {
    s_record.presses.append({x, y, keys});
}
void recordCreated() {
    ++s_record.created;
    if (toolkit::qt::Window* window = s_backend->window(StartWindowId)) {
        s_record.windowVisibleWhenCreated = window->isVisible();
        // isVisibleTo(window) reports whether each control would show once the window does, even
        // while the window itself is hidden.
        s_record.controlsShownWhenCreated = window->control(ButtonUnit)->isVisibleTo(window) &&
                                            window->control(HeadingUnit)->isVisibleTo(window) &&
                                            window->control(RingUnit)->isVisibleTo(window);
    }
}
// Works only when s_second is among the shell's descriptions, as in
// closingOneOfTwoWindowsKeepsRunning.
void openSecondWindow() {
    forms::LoadWindow(s_second.ref());
}
void endRoutine() {
    ++s_record.endRoutineCalls;
}

// Returns the first binding of `event` on that unit, or null. The callers dereference it at once,
// so the unit must bind that event.
forms::EventBinding* bindingOf(forms::WindowDescription& window, std::size_t unit, std::int32_t event) {
    for (forms::EventBinding& binding : window.units[unit].bindings)
        if (binding.event == event)
            return &binding;
    return nullptr;
}

// Returns by value, so a test can rebind handlers or break units without touching
// forms::StartWindow itself.
forms::WindowDescription startWindowCopy() {
    return forms::StartWindow;
}

forms::WindowDescription withClickCounter() {
    forms::WindowDescription copy = startWindowCopy();
    bindingOf(copy, ButtonUnit, forms::event::Clicked)->handler = countClick;
    return copy;
}

// The same layout under other identifiers. The window id and unit 0's id are set outright, and
// every other unit id is raised by 0x10000, so no unit keeps the id it was copied with.
forms::WindowDescription secondWindow() {
    forms::WindowDescription copy = startWindowCopy();
    copy.id = 0x52010002;
    copy.units[0].id = 0x06010002;
    for (std::size_t i = 1; i < copy.units.size(); ++i)
        copy.units[i].id += 0x00010000;
    return copy;
}

// The frame the window is expected to get: the one the platform reports, or, where it reports none,
// the classic fixed frame the window assumes. Set per registration of this test.
QSize expectedClientSize() {
    return qv_test::expectedClientSize(OuterSize);
}

// The background picture stretched to `client` by nearest neighbour: each target pixel takes the source
// pixel under its centre, stepped in 16.16 fixed point as Qt's raster engine steps it.
class Stretched {
public:
    // The steps are the ratio of source to target in 16.16 fixed point. For example, 640 source
    // columns over 632 client columns give 65536 · 640 / 632 = 66365.
    explicit Stretched(QSize client) : m_client(client) {
        const auto decoded = toolkit::decodeJpeg(assets::BackgroundJpg);
        // If decoding fails, m_picture stays empty. valid() then reports false, and both steps
        // come out as zero.
        if (decoded)
            m_picture = *decoded;
        m_stepX = static_cast<int>(0x10000 * (static_cast<double>(m_picture.width) / client.width()));
        m_stepY = static_cast<int>(0x10000 * (static_cast<double>(m_picture.height) / client.height()));
    }
    bool valid() const { return m_picture.format == toolkit::PixelFormat::Rgb24 && !m_picture.empty(); }
    QRgb at(int x, int y) const {
        // The source column is half a step plus x steps, shifted down by 16 bits and clamped to
        // the last column. With a step of 66365, x = 1 gives (33182 + 66365) >> 16 = 1.
        const int sx = std::min(m_picture.width - 1, (m_stepX / 2 + x * m_stepX) >> 16);
        const int sy = std::min(m_picture.height - 1, (m_stepY / 2 + y * m_stepY) >> 16);
        // Pixels are three bytes each, read as R, G, B, with rows packed at width · 3 bytes.
        const auto* p = &m_picture.pixels[static_cast<std::size_t>((sy * m_picture.width + sx) * 3)];
        return qRgb(p[0], p[1], p[2]);
    }

private:
    QSize m_client;
    toolkit::Image m_picture;
    int m_stepX = 0;
    int m_stepY = 0;
};

// The largest single-channel difference. A tolerance of 2 therefore allows a small rounding error
// in any one channel.
int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Taken as the heading's text colour in the grab. The margins absorb slight rounding.
bool isPureBlue(QRgb c) {
    return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 215;
}

// The window areas that show the picture and nothing else.
bool showsOnlyBackground(const QPoint& p, int clientWidth) {
    const QRect heading = HeadingPlace.intersected(QRect(0, 0, clientWidth, 10000));
    return !heading.contains(p) && !RingPlace.contains(p);
}

// Runs `step` every few milliseconds while the shell's loop runs, until it returns true; a watchdog
// ends any loop that is still running after a while, so that a fault fails the test instead of hanging it.
class Driver {
public:
    // Both timers fire on whatever loop is running, which is how the steps run inside the shell's
    // run(). The lambdas capture this, so the Driver must outlive that call.
    explicit Driver(std::function<bool()> step) : m_step(std::move(step)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_step())
                m_timer.stop();
        });
        m_timer.start(10);
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            m_timedOut = true;
            // A modal box runs a loop of its own, so it is closed first. exit(99) then ends the
            // shell's loop with a code no test expects.
            if (QMessageBox* box = openMessageBox())
                box->done(0);
            QCoreApplication::exit(99);
        });
        m_watchdog.start(20000);
    }
    bool timedOut() const { return m_timedOut; }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
    QTimer m_watchdog;
    bool m_timedOut = false;
};

bool isUpAndActive(toolkit::qt::Window* window) {
    return window != nullptr && window->isVisible() && window->isActiveWindow();
}

// Sends the key to the focus widget, or to the active window when nothing has focus, which is
// where real key input goes.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class StartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowIsFixedSizeCentredAndFramed();
    void windowHasTitleAndIcon();
    void everyOpeningSharesOneIcon();
    void createdRunsBeforeTheWindowIsShown();
    void controlsAreStackedInListOrder();
    void backgroundIsThePictureStretched();
    void headingIsBlueTextOverThePicture();
    void headingIsClippedAtTheClientEdge();
    void ringIsTwoPixelsOfWhiteAroundTheButton();
    void corruptBackgroundShowsTheButtonFace_data();
    void corruptBackgroundShowsTheButtonFace();

    void buttonHoldsTheFocusAndTabKeepsIt();
    void spaceAndMouseClickTheButtonAndEnterDoesNot();
    void buttonOpensTheOptionsWindow();
    void headingPressReachesItsHandler_data();
    void headingPressReachesItsHandler();

    void loadWindowOfUnknownIdentifierFails();
    void loadWindowOfAnOpenWindowMakesNoSecond();

    void escClosesTheWindowAndTheLoopReturnsZero();
    void closingTheOnlyWindowEndsWithZero();
    void closingOneOfTwoWindowsKeepsRunning();
    void unreadableDescriptionsAreFatal_data();
    void unreadableDescriptionsAreFatal();

private:
    // Builds a shell over `windows`, runs the start-up steps up to the loop by hand and waits until the
    // start window is active.
    toolkit::qt::Window* startWindow(std::vector<const forms::WindowDescription*> windows,
                                     forms::WindowId id = StartWindowId);
    // Only builds the shell. Tests that call run() themselves use this instead of startWindow.
    void makeShell(std::vector<const forms::WindowDescription*> windows);

    std::unique_ptr<app::Shell> m_shell;
    toolkit::qt::QtBackend* m_backend = nullptr;
};

// Each test starts from an empty record and a fresh description of the second window.
void StartWindowTest::init() {
    s_record = {};
    s_second = secondWindow();
}

void StartWindowTest::cleanup() {
    // The shell is destroyed first, then the pointers that handlers would reach the backend
    // through.
    m_shell.reset();
    m_backend = nullptr;
    s_backend = nullptr;
    // A window that the test closed outside a loop may have posted a quit request; take it here so that
    // it cannot end the next test's loop or dialog.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // Runs a loop until the queued exit(0), handling any pending quit and other events on the way.
    QApplication::exec();
    // Every window must be gone once the shell is destroyed and the events are handled.
    QVERIFY(liveWindows().isEmpty());
}

void StartWindowTest::makeShell(std::vector<const forms::WindowDescription*> windows) {
    // The shell owns the backend after the move. The raw pointer is kept in the member and in the
    // global for window lookups.
    auto backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    m_backend = backend.get();
    s_backend = m_backend;
    m_shell = std::make_unique<app::Shell>(std::move(backend), std::move(windows));
}

toolkit::qt::Window* StartWindowTest::startWindow(std::vector<const forms::WindowDescription*> windows,
                                                  forms::WindowId id) {
    makeShell(std::move(windows));
    // Takes the start-up steps without run(), so the test's own event processing drives the
    // windows. Any failure returns null, which the caller's QVERIFY reports.
    if (!m_shell->initToolkit() || !m_shell->loadStartWindow(id))
        return nullptr;
    toolkit::qt::Window* window = m_backend->window(id);
    if (window == nullptr || !QTest::qWaitForWindowActive(window))
        return nullptr;
    // The frame, and with it the client size, settles once the platform has reported it; a size that
    // never settles is left for the size checks to report.
    if (!QTest::qWaitFor([&] { return window->size() == expectedClientSize(); }))
        qWarning() << "client size" << window->size() << "expected" << expectedClientSize();
    return window;
}

void StartWindowTest::windowIsFixedSizeCentredAndFramed() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    // The helper checks the frame, the centring and the fixed size against OuterSize.
    qv_test::verifyFixedCentredTopLevel(*window, OuterSize);
}

void StartWindowTest::windowHasTitleAndIcon() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Quorvane"));
    const QIcon icon = window->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const auto ico = toolkit::decodeIco(assets::QuorvaneIco);
    QVERIFY(ico.has_value());
    const QImage shown = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(32, 32));
    // Every fifth pixel in each direction, at 0, 5, …, 30: 49 samples in all.
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5) {
            // The decoded icon is 32 rows of 32 pixels in B, G, R, A order. Only fully opaque
            // pixels are compared, since translucent ones are shown blended.
            const auto* p = &ico->pixels[static_cast<std::size_t>((y * 32 + x) * 4)]; // B, G, R, A
            if (p[3] == 255)
                QCOMPARE(shown.pixel(x, y), qRgba(p[2], p[1], p[0], p[3]));
        }
}

// The platform caches the copies it makes of a window's icon under the icon's key; a new icon at each
// opening would leave one more entry behind every time the options window opens.
void StartWindowTest::everyOpeningSharesOneIcon() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    // Equal cache keys mean the options window shows the very same icon data, not a copy made
    // again.
    const qint64 startIcon = window->windowIcon().cacheKey();
    for (int opening = 0; opening < 2; ++opening) {
        QVERIFY(forms::LoadWindow(forms::OptionsWindowRef));
        toolkit::qt::Window* options = m_backend->window(OptionsWindowId);
        QVERIFY(options);
        QCOMPARE(options->windowIcon().cacheKey(), startIcon);
        options->close();
        // Waits until the shell sees the window closed before the next load, so the second pass
        // opens it anew.
        QTRY_VERIFY(!m_shell->isOpen(OptionsWindowId));
    }
}

void StartWindowTest::createdRunsBeforeTheWindowIsShown() {
    forms::WindowDescription copy = startWindowCopy();
    // Binds Created on unit 0, the window itself.
    bindingOf(copy, 0, forms::event::Created)->handler = recordCreated;
    toolkit::qt::Window* window = startWindow({&copy}, copy.id);
    QVERIFY(window);
    QCOMPARE(s_record.created, 1);
    QVERIFY(!s_record.windowVisibleWhenCreated);
    QVERIFY(s_record.controlsShownWhenCreated);
}

void StartWindowTest::controlsAreStackedInListOrder() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    // Qt stacks children in the order of the children list, the last one on top.
    QList<QWidget*> stack;
    // Only widgets the window maps to a unit are counted. Prepending reverses the children list,
    // so the stack is listed top first.
    for (QObject* child : window->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && window->unitOf(widget))
            stack.prepend(widget);
    // The heading is on top, then the button, then the ring. Inside the button's rectangle the
    // button wins over the ring beneath it.
    QCOMPARE(stack, (QList<QWidget*>{window->control(HeadingUnit), window->control(ButtonUnit),
                                     window->control(RingUnit)}));
    for (std::size_t unit : {HeadingUnit, ButtonUnit, RingUnit})
        QCOMPARE(window->control(unit)->parentWidget(), window);
    // The ring's corner lies outside the button, so there the ring is the child found.
    QCOMPARE(window->childAt(RingPlace.topLeft()), window->control(RingUnit));
    QCOMPARE(window->childAt(ButtonPlace.topLeft()), window->control(ButtonUnit));
    QCOMPARE(window->childAt(ButtonPlace.bottomRight()), window->control(ButtonUnit));
    QCOMPARE(window->control(ButtonUnit)->geometry(), ButtonPlace);
    QCOMPARE(window->control(RingUnit)->geometry(), RingPlace);
}

void StartWindowTest::backgroundIsThePictureStretched() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    const QImage shown = grabbed(window);
    // The grab covers the client area only, without the frame.
    QCOMPARE(shown.size(), expectedClientSize());
    const Stretched expected(shown.size());
    QVERIFY(expected.valid());
    int compared = 0;
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (!showsOnlyBackground({x, y}, shown.width()))
                continue;
            ++compared;
            // Keeps the worst pixel and where it lies, for the failure message.
            if (const int d = channelDistance(shown.pixel(x, y), expected.at(x, y)); d > worst) {
                worst = d;
                worstAt = {x, y};
            }
        }
    // The comparison must cover more than half the client area, so it cannot pass by skipping most
    // of the window.
    QVERIFY(compared > shown.width() * shown.height() / 2);
    QVERIFY2(worst <= 2,
             qPrintable(QString("pixel %1,%2 is off by %3").arg(worstAt.x()).arg(worstAt.y()).arg(worst)));
    // The corners show the picture's corners: it covers the whole client area.
    QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1),
             expected.at(shown.width() - 1, shown.height() - 1));
    QCOMPARE(shown.pixel(0, shown.height() - 1), expected.at(0, shown.height() - 1));
}

void StartWindowTest::headingIsBlueTextOverThePicture() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    const QImage shown = grabbed(window);
    const Stretched background(shown.size());
    // Clipped to the grab, since the heading reaches past the client's right edge.
    const QRect heading = HeadingPlace.intersected(shown.rect());
    int blue = 0, picture = 0;
    QRect glyphs;
    for (int y = heading.top(); y <= heading.bottom(); ++y)
        for (int x = heading.left(); x <= heading.right(); ++x) {
            const QRgb c = shown.pixel(x, y);
            if (isPureBlue(c)) {
                ++blue;
                glyphs |= QRect(x, y, 1, 1);
            } else if (channelDistance(c, background.at(x, y)) <= 2) {
                ++picture;
            }
        }
    // Six bold 48-px characters: plenty of blue, and around them the picture, not a background fill.
    QVERIFY2(blue > 1500, qPrintable(QString::number(blue)));
    QVERIFY2(picture > heading.width() * heading.height() / 2, qPrintable(QString::number(picture)));
    // One line, left-aligned at the control's left edge, centred in its 56-px height.
    QVERIFY2(glyphs.left() >= heading.left() && glyphs.left() < heading.left() + 10,
             qPrintable(QString::number(glyphs.left())));
    // More than 240 px wide: on average above 40 px for each of the six characters.
    QVERIFY2(glyphs.width() > 6 * 40, qPrintable(QString::number(glyphs.width())));
    QVERIFY(glyphs.height() <= 56);
    // Within 4 px of the centre of the heading's 56-px height.
    QVERIFY2(std::abs(glyphs.center().y() - heading.center().y()) <= 4,
             qPrintable(QString("glyphs centred at %1").arg(glyphs.center().y())));
    // No blue anywhere else: the text stays inside its rectangle.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!heading.contains(x, y) && !RingPlace.contains(x, y))
                QVERIFY2(!isPureBlue(shown.pixel(x, y)), qPrintable(QString("blue at %1,%2").arg(x).arg(y)));
}

void StartWindowTest::headingIsClippedAtTheClientEdge() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    QWidget* heading = window->control(HeadingUnit);
    QCOMPARE(heading->geometry(), HeadingPlace);
    const int clientWidth = window->width();
    QVERIFY(HeadingPlace.right() >= clientWidth);
    // The visible part runs from the heading's left edge to the client edge: clientWidth − 40 wide
    // and all 56 px high, in the heading's own coordinates.
    QCOMPARE(heading->visibleRegion().boundingRect(), QRect(0, 0, clientWidth - HeadingPlace.left(), 56));
}

void StartWindowTest::ringIsTwoPixelsOfWhiteAroundTheButton() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    // Keep the pointer away from the button, so that it shows its normal look.
    QTest::mouseMove(window, QPoint(5, window->height() - 5));
    const QImage shown = grabbed(window);
    const QRgb white = qRgb(255, 255, 255);
    // Columns 141–142 and 231–232 are the ring's left and right sides, just outside the button's
    // columns 143–230.
    for (int y = RingPlace.top(); y <= RingPlace.bottom(); ++y)
        for (int x : {141, 142, 231, 232})
            QVERIFY2(shown.pixel(x, y) == white, qPrintable(QString("%1,%2 not white").arg(x).arg(y)));
    // Rows 246–247 and 280–281 are the top and bottom sides, just outside the button's rows
    // 248–279.
    for (int x = RingPlace.left(); x <= RingPlace.right(); ++x)
        for (int y : {246, 247, 280, 281})
            QVERIFY2(shown.pixel(x, y) == white, qPrintable(QString("%1,%2 not white").arg(x).arg(y)));
    // Inside the ring only the button shows, exactly as it paints itself.
    const QImage button = grabbed(window->control(ButtonUnit));
    QCOMPARE(button.size(), ButtonPlace.size());
    // Inside the ring the window shows the button's own grab pixel for pixel, so the ring paints
    // nothing over it.
    QCOMPARE(shown.copy(ButtonPlace), button);
    int whiteInButton = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            whiteInButton += button.pixel(x, y) == white;
    // The button itself must be mostly not white, so the white of the ring cannot come from the
    // button's face.
    QVERIFY(whiteInButton < button.width() * button.height() / 2);
}

void StartWindowTest::corruptBackgroundShowsTheButtonFace_data() {
    QTest::addColumn<int>("keep"); // bytes of the picture kept; -1: the bytes garbled instead
    QTest::newRow("truncated to 100 bytes") << 100;
    QTest::newRow("truncated to 2 bytes") << 2;
    QTest::newRow("no picture") << 0;
    QTest::newRow("garbled header") << -1;
}

void StartWindowTest::corruptBackgroundShowsTheButtonFace() {
    QFETCH(int, keep);
    std::vector<std::uint8_t> bytes(assets::BackgroundJpg.begin(), assets::BackgroundJpg.end());
    // A non-negative keep truncates the picture. Otherwise bytes 2 to 39 are overwritten and the
    // first two are kept.
    if (keep >= 0)
        bytes.resize(static_cast<std::size_t>(keep));
    else
        std::fill(bytes.begin() + 2, bytes.begin() + 40, std::uint8_t{0xA5});
    forms::WindowDescription copy = startWindowCopy();
    // The damaged picture replaces the window's own background in unit 0's settings.
    std::get<forms::WindowSettings>(copy.units[0].settings).background_picture = forms::Picture{bytes};
    toolkit::qt::Window* window = startWindow({&copy}, copy.id);
    QVERIFY(window);
    const QImage shown = grabbed(window);
    // Without a usable picture, every third pixel outside the heading and ring must show the
    // palette's active button colour.
    const QRgb face = QApplication::palette().color(QPalette::Active, QPalette::Button).rgb();
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
            if (showsOnlyBackground({x, y}, shown.width()))
                QVERIFY2(shown.pixel(x, y) == face, qPrintable(QString("%1,%2").arg(x).arg(y)));
    // The heading still draws its blue text over the plain face.
    int blue = 0;
    for (int y = HeadingPlace.top(); y <= HeadingPlace.bottom(); ++y)
        for (int x = HeadingPlace.left(); x < shown.width(); ++x)
            blue += isPureBlue(shown.pixel(x, y));
    QVERIFY(blue > 1500);
}

void StartWindowTest::buttonHoldsTheFocusAndTabKeepsIt() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    QWidget* button = window->control(ButtonUnit);
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QCOMPARE(window->focusedUnit(), std::optional<std::size_t>(ButtonUnit));
    // Tab, Backtab and Shift+Tab each leave the focus on the button.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);

    // Whenever the window becomes active again, the button has the focus again.
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Brings the start window back from the other widget, which took the activation.
    window->activate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::focusWidget(), button);
}

void StartWindowTest::spaceAndMouseClickTheButtonAndEnterDoesNot() {
    const forms::WindowDescription copy = withClickCounter();
    toolkit::qt::Window* window = startWindow({&copy}, copy.id);
    QVERIFY(window);
    QTRY_COMPARE(QApplication::focusWidget(), window->control(ButtonUnit));
    // Neither Return nor keypad Enter clicks the button. Space does.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(s_record.clicks, 0);
    pressKey(Qt::Key_Space);
    QCOMPARE(s_record.clicks, 1);
    // (40, 16) lies inside the 88 × 32 button, near its centre.
    QTest::mouseClick(window->control(ButtonUnit), Qt::LeftButton, {}, QPoint(40, 16));
    QCOMPARE(s_record.clicks, 2);
    // Counting handlers replaced the button's own action, so clicking leaves the window open.
    QVERIFY(window->isVisible());
}

void StartWindowTest::buttonOpensTheOptionsWindow() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    QVERIFY(!m_shell->isOpen(OptionsWindowId));
    QTRY_COMPARE(QApplication::focusWidget(), window->control(ButtonUnit));
    pressKey(Qt::Key_Space);
    // Opening the options window leaves the start window open, giving two live windows.
    QTRY_VERIFY(m_shell->isOpen(OptionsWindowId));
    QVERIFY(m_shell->isOpen(StartWindowId));
    QCOMPARE(liveWindows().size(), 2);
}

void StartWindowTest::headingPressReachesItsHandler_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("modifiers");
    // The expected key state has Ctrl as 1, Shift as 2 and Alt as 4, so all three give 7.
    QTest::addColumn<int>("keyState");
    // (0, 0) itself cannot be sent: Qt Test takes a null point for the widget's centre.
    QTest::newRow("left edge") << QPoint(0, 1) << int(Qt::NoModifier) << 0;
    QTest::newRow("on a glyph, Ctrl") << QPoint(30, 28) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Shift") << QPoint(200, 40) << int(Qt::ShiftModifier) << 2;
    QTest::newRow("Alt") << QPoint(100, 10) << int(Qt::AltModifier) << 4;
    QTest::newRow("Ctrl+Shift+Alt") << QPoint(150, 50)
                                    << int(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier) << 7;
    // An x of -1 marks the last visible column; the test works it out once the client width is
    // known.
    QTest::newRow("last visible column, bottom row") << QPoint(-1, 55) << int(Qt::NoModifier) << 0;
}

void StartWindowTest::headingPressReachesItsHandler() {
    QFETCH(QPoint, at);
    QFETCH(int, modifiers);
    QFETCH(int, keyState);
    forms::WindowDescription copy = startWindowCopy();
    bindingOf(copy, HeadingUnit, forms::event::LeftButtonDown)->handler = recordPress;
    toolkit::qt::Window* window = startWindow({&copy}, copy.id);
    QVERIFY(window);
    QWidget* heading = window->control(HeadingUnit);
    if (at.x() < 0)
        at.setX(window->width() - HeadingPlace.left() - 1);
    // Parks the pointer away from the controls, so no hover redraw changes the grabs.
    QTest::mouseMove(window, QPoint(5, window->height() - 5));
    const QImage before = grabbed(window);
    QTest::mousePress(heading, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);
    QTest::mouseRelease(heading, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);
    // Exactly one press, with the point and key state the handler expects.
    QCOMPARE(s_record.presses, (QList<QList<int>>{{at.x(), at.y(), keyState}}));
    // The press neither repaints the window nor takes the focus from the button.
    QCOMPARE(grabbed(window), before);
    QCOMPARE(QApplication::focusWidget(), window->control(ButtonUnit));

    // Other buttons raise no left-button event.
    QTest::mouseClick(heading, Qt::RightButton, {}, at);
    QTest::mouseClick(heading, Qt::MiddleButton, {}, at);
    QCOMPARE(s_record.presses.size(), 1);
}

void StartWindowTest::loadWindowOfUnknownIdentifierFails() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    const QImage before = grabbed(window);
    // Two identifier pairs the descriptions do not hold. Both loads fail, and the start window
    // stays alone and unchanged.
    QVERIFY(!forms::LoadWindow({0x52019999, 0x06019999}));
    QVERIFY(!forms::LoadWindow({0x16010024, 0x06010000}));
    QCOMPARE(liveWindows(), QList<toolkit::qt::Window*>{window});
    QCOMPARE(grabbed(window), before);
}

void StartWindowTest::loadWindowOfAnOpenWindowMakesNoSecond() {
    toolkit::qt::Window* window = startWindow(forms::programWindows());
    QVERIFY(window);
    // The window is found by its identifier alone.
    QVERIFY(forms::LoadWindow({StartWindowId, 0}));
    QCOMPARE(liveWindows(), QList<toolkit::qt::Window*>{window});
    QCOMPARE(m_backend->window(StartWindowId), window);

    // A minimised window is brought back by the load, not duplicated.
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    QVERIFY(forms::LoadWindow(forms::StartWindowRef));
    QTRY_VERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(liveWindows(), QList<toolkit::qt::Window*>{window});
}

void StartWindowTest::escClosesTheWindowAndTheLoopReturnsZero() {
    makeShell(forms::programWindows());
    // Registered twice, yet the check below expects a single call.
    m_shell->registerEndRoutine(endRoutine);
    m_shell->registerEndRoutine(endRoutine);
    bool pressed = false;
    Driver driver([&] {
        if (!isUpAndActive(m_backend->window(StartWindowId)))
            return false;
        pressed = true;
        pressKey(Qt::Key_Escape);
        return true;
    });
    // Blocks until the shell's loop ends. The Driver presses Esc from inside it.
    const int code = m_shell->run();
    QVERIFY(!driver.timedOut());
    QVERIFY(pressed);
    QCOMPARE(code, 0);
    // Esc ended the program normally: code zero, one end-routine call and no window left.
    QCOMPARE(s_record.endRoutineCalls, 1);
    QCOMPARE(m_shell->state(), app::Shell::State::Ended);
    QVERIFY(liveWindows().isEmpty());
}

void StartWindowTest::closingTheOnlyWindowEndsWithZero() {
    makeShell(forms::programWindows());
    Driver driver([&] {
        toolkit::qt::Window* window = m_backend->window(StartWindowId);
        if (!isUpAndActive(window))
            return false;
        // Closing the only window must end the loop with zero.
        window->close();
        return true;
    });
    QCOMPARE(m_shell->run(), 0);
    QVERIFY(!driver.timedOut());
    QVERIFY(liveWindows().isEmpty());
}

void StartWindowTest::closingOneOfTwoWindowsKeepsRunning() {
    forms::WindowDescription start = startWindowCopy();
    // In this copy the button opens s_second.
    bindingOf(start, ButtonUnit, forms::event::Clicked)->handler = openSecondWindow;
    makeShell({&start, &s_second});
    int step = 0;
    // Goes null when the first second window is destroyed, which shows that the next load builds a
    // new one.
    QPointer<toolkit::qt::Window> firstSecond;
    bool keptRunning = false;
    bool builtAfresh = false;
    Driver driver([&] {
        toolkit::qt::Window* first = m_backend->window(start.id);
        toolkit::qt::Window* second = m_backend->window(s_second.id);
        switch (step) {
        case 0: // open the second window with the button
            if (!isUpAndActive(first))
                return false;
            pressKey(Qt::Key_Space);
            ++step;
            return false;
        case 1: // close it, and open it again
            if (!isUpAndActive(second))
                return false;
            firstSecond = second;
            second->close();
            ++step;
            return false;
        case 2: // the user brings the start window back to the front
            // Closing the second window may leave the start window inactive, so it is activated
            // before the next key press.
            if (first != nullptr && !first->isActiveWindow())
                first->activateWindow();
            if (!isUpAndActive(first))
                return false;
            pressKey(Qt::Key_Space);
            ++step;
            return false;
        case 3: // close the start window: the second keeps the program running
            if (!isUpAndActive(second))
                return false;
            // Records whether the second window of this pass is a new object.
            builtAfresh = firstSecond.isNull();
            first->close();
            ++step;
            return false;
        case 4:
            if (m_shell->isOpen(start.id))
                return false;
            // The start window is gone, yet the shell still runs with the second window visible.
            keptRunning =
                m_shell->state() == app::Shell::State::Running && second != nullptr && second->isVisible();
            // Closing the last window is what lets run() return.
            if (second)
                second->close();
            return true;
        }
        return true;
    });
    QCOMPARE(m_shell->run(), 0);
    QVERIFY(!driver.timedOut());
    QCOMPARE(step, 4);
    QVERIFY(builtAfresh);
    QVERIFY(keptRunning);
    QVERIFY(liveWindows().isEmpty());
}

void StartWindowTest::unreadableDescriptionsAreFatal_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("a broken description") << 0;
    QTest::newRow("no start window among the descriptions") << 1;
}

void StartWindowTest::unreadableDescriptionsAreFatal() {
    QFETCH(int, fault);
    forms::WindowDescription broken = startWindowCopy();
    // The ring now lists the button's id among its children. This is the fault the text check
    // below ties to the ring unit.
    broken.units[RingUnit].children = {broken.units[ButtonUnit].id};
    if (fault == 0)
        makeShell({&broken});
    else
        makeShell({&s_second});
    m_shell->registerEndRoutine(endRoutine);
    // windowsWhileBox starts true, so if no box is seen the check against live windows also fails.
    bool boxSeen = false, ownerless = false, windowsWhileBox = true;
    QString text;
    Driver driver([&] {
        QMessageBox* box = openMessageBox();
        if (box == nullptr || !box->isVisible())
            return false;
        boxSeen = true;
        ownerless = box->parentWidget() == nullptr;
        windowsWhileBox = !liveWindows().isEmpty();
        text = box->text();
        box->done(QMessageBox::Ok);
        return true;
    });
    // run() must report the failure by showing a box and then returning.
    const int code = m_shell->run();
    QVERIFY(!driver.timedOut());
    // -1 marks the failed start, unlike the zero of a normal end.
    QCOMPARE(code, -1);
    QVERIFY(boxSeen);
    QVERIFY(ownerless);
    QVERIFY(!text.isEmpty());
    if (fault == 0) {
        // What went wrong, in the program's language: which unit, and what is wrong with it.
        for (const char* part : {"无法读取窗口描述", "0x52010001", "外形框1", "子单元"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
    }
    // No window was live while the box showed, and no end routine ran.
    QVERIFY(!windowsWhileBox);
    QCOMPARE(s_record.endRoutineCalls, 0);
    QCOMPARE(m_shell->state(), app::Shell::State::Ended);
    QVERIFY(liveWindows().isEmpty());
}

QTEST_MAIN(StartWindowTest)
#include "test_start_window.moc"
