// The start button's highlight at 100, 125, 150, 175 and 200 %: on offscreen screens of those scales
// side by side, the start window opens on the screen under the pointer and the button's outline, drawn
// in the window at its real place, runs along all four of the button's edges in device pixels.
#include "fixture.h"

#include "forms/super_btn_rules.h"
#include "toolkit/qt/system_colours.h"

#include <QCursor>
#include <QScreen>
#include <QTest>

#include <array>
#include <cmath>

namespace {

// Pictures that no decoder takes, so that the highlight shows whole.
constexpr std::array<std::uint8_t, 8> NoPicture{'n', 'o', 't', ' ', 'a', 'n', 'y', '!'};

forms::WindowDescription withoutPictures() {
    forms::WindowDescription description = forms::StartWindow;
    auto& settings = std::get<forms::SuperBtnSettings>(
        description.units[*description.indexOf(fixture::ButtonName)].settings);
    settings.normal_picture = forms::Picture{NoPicture};
    settings.hover_picture = forms::Picture{NoPicture};
    return description;
}

QRgb opaque(QRgb rgb) {
    return rgb | 0xFF000000u;
}

QRgb highlightColour() {
    const QColor face = toolkit::qt::buttonFace();
    const forms::Rgb lit = forms::highlightColour({static_cast<std::uint8_t>(face.red()),
                                                   static_cast<std::uint8_t>(face.green()),
                                                   static_cast<std::uint8_t>(face.blue())});
    return opaque(qRgb(lit.red, lit.green, lit.blue));
}

// The device pixels a widget covers: Qt rounds its logical place and size at the screen's scale.
QRect devicePixels(QRect logical, qreal scale) {
    return {qRound(logical.x() * scale), qRound(logical.y() * scale), qRound(logical.width() * scale),
            qRound(logical.height() * scale)};
}

// One edge of the button, walked from outside in: `depth` pixels in from the edge at position `along`.
struct Edge {
    const char* name;
    QPoint (*at)(const QRect& box, int along, int depth);
    bool horizontal; // runs along x
};

constexpr std::array<Edge, 4> Edges{{
    {"left", [](const QRect& b, int along, int depth) { return QPoint(b.left() + depth, along); }, false},
    {"right", [](const QRect& b, int along, int depth) { return QPoint(b.right() - depth, along); }, false},
    {"top", [](const QRect& b, int along, int depth) { return QPoint(along, b.top() + depth); }, true},
    {"bottom", [](const QRect& b, int along, int depth) { return QPoint(along, b.bottom() - depth); }, true},
}};

// Checks that along every edge, away from the rounded corners, the outermost `thickness` device pixels
// are black and the next one is the highlight; returns the first fault.
QString outlineFault(const QImage& shot, const QRect& box, int thickness, qreal scale) {
    const int cornerReach =
        static_cast<int>(std::ceil(forms::HighlightCorner.width / 2.0 * scale)) + thickness;
    for (const Edge& edge : Edges) {
        const int from = (edge.horizontal ? box.left() : box.top()) + cornerReach;
        const int to = (edge.horizontal ? box.right() : box.bottom()) - cornerReach;
        for (int along = from; along <= to; ++along) {
            for (int depth = 0; depth <= thickness; ++depth) {
                const QPoint p = edge.at(box, along, depth);
                const QRgb wanted = depth < thickness ? opaque(qRgb(0, 0, 0)) : highlightColour();
                const QRgb seen = opaque(shot.pixel(p));
                if (seen != wanted)
                    return QStringLiteral("%1 edge, %2 px in at (%3, %4): #%5 instead of #%6")
                        .arg(edge.name)
                        .arg(depth)
                        .arg(p.x())
                        .arg(p.y())
                        .arg(seen & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                        .arg(wanted & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

class SuperBtnScalesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outlineRunsAlongEveryEdge_data();
    void outlineRunsAlongEveryEdge();

private:
    std::unique_ptr<toolkit::qt::QtBackend> m_backend;
    QStringList m_log;
};

void SuperBtnScalesTest::initTestCase() {
    m_backend = std::make_unique<toolkit::qt::QtBackend>("test_super_btn_scales");
    QCOMPARE(QGuiApplication::screens().size(), 5);
}

void SuperBtnScalesTest::outlineRunsAlongEveryEdge_data() {
    QTest::addColumn<int>("screen");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("thickness"); // one logical pixel in device pixels, rounded
    QTest::newRow("100 %") << 0 << 1.0 << 1;
    QTest::newRow("125 %") << 1 << 1.25 << 1;
    QTest::newRow("150 %") << 2 << 1.5 << 2;
    QTest::newRow("175 %") << 3 << 1.75 << 2;
    QTest::newRow("200 %") << 4 << 2.0 << 2;
}

void SuperBtnScalesTest::outlineRunsAlongEveryEdge() {
    QFETCH(int, screen);
    QFETCH(qreal, scale);
    QFETCH(int, thickness);
    QScreen* target = QGuiApplication::screens().at(screen);
    QCOMPARE(target->devicePixelRatio(), scale);
    QCursor::setPos(target->geometry().center());

    const forms::WindowDescription description = withoutPictures();
    fixture::StartWindow start(*m_backend, m_log, description);
    QVERIFY(start.ready());
    // Opened with no window of the program active: on the screen under the pointer, centred in it.
    QCOMPARE(start.window->screen(), target);
    const QRect area = target->availableGeometry();
    QCOMPARE(start.window->frameGeometry().topLeft(),
             area.topLeft() + QPoint((area.width() - 379) / 2, (area.height() - 350) / 2));
    QCOMPARE(start.window->devicePixelRatio(), scale);

    const QRect box = devicePixels(start.button->geometry(), scale);
    start.moveTo(start.buttonCentre());
    QTRY_COMPARE(start.button->state(), forms::SuperBtnState::Hovered);
    QImage shot = start.window->grab().toImage();
    QCOMPARE(shot.size(), devicePixels(start.window->rect(), scale).size());
    QString fault = outlineFault(shot, box, thickness, scale);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("hovered: ") + fault));

    start.press();
    QCOMPARE(start.button->state(), forms::SuperBtnState::Pressed);
    shot = start.window->grab().toImage();
    fault = outlineFault(shot, box, thickness, scale);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("pressed: ") + fault));
    start.release();
}

QTEST_MAIN(SuperBtnScalesTest)
#include "test_super_btn_scales.moc"
