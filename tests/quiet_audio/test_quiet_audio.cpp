// The click sound as the start button makes it, through the real player: a burst of hovers and clicks
// on the real button never waits for a stalled, slow or busy device and never piles up sounds, and on
// a machine without a sound card the system's own ALSA configuration fails quietly.
#include "alsa_config.h"
#include "app/shell.h"
#include "audio_doubles.h"
#include "forms/windows.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/window.h"
#include "toolkit/async_sound.h"
#include "toolkit/sound.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using qv_test::CountingPlayer;
using qv_test::StandInDevice;

namespace {

constexpr forms::WindowId StartWindowId = 0x52010001;
constexpr forms::WindowId OptionsWindowId = 0x52010008;
constexpr std::size_t ButtonUnit = 2;
constexpr int BurstCycles = 100;

enum class Trouble { Stalled, Slow, Busy };

// A device stuck in its first write until released, as slow as real time, or held by another program.
// A stall gives up after a long while, far beyond any burst, so that a fault fails instead of hanging.
std::shared_ptr<StandInDevice> troubledDevice(Trouble trouble) {
    auto device = std::make_shared<StandInDevice>();
    switch (trouble) {
    case Trouble::Stalled: device->holdAt(StandInDevice::Stage::Writing, 30s); break;
    case Trouble::Slow: device->paceInRealTime(); break;
    case Trouble::Busy: device->setBusy(true); break;
    }
    return device;
}

bool machineHasSoundCard() {
    QFile cards(QStringLiteral("/proc/asound/cards"));
    if (cards.open(QIODevice::ReadOnly) && !cards.readAll().contains("no soundcards"))
        return true;
    return !QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcm*")}, QDir::System).isEmpty();
}

} // namespace

Q_DECLARE_METATYPE(Trouble)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

class QuietAudioTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void burstOnTheButtonNeitherBlocksNorQueues_data();
    void burstOnTheButtonNeitherBlocksNorQueues();
    void machineWithoutSoundCardSkipsTheClickSilently();

private:
    toolkit::qt::Window* openStartWindow(std::unique_ptr<toolkit::SoundPlayer> player);
    void burstOfHoversAndClicks(toolkit::qt::Window& start, std::chrono::milliseconds spacing);

    std::unique_ptr<app::Shell> m_shell;
    toolkit::qt::QtBackend* m_backend = nullptr;
};

// The offscreen platform says so each time a window is brought forward, which the burst does a hundred
// times; what else is said still shows.
QtMessageHandler s_defaultHandler = nullptr;

void dropPlatformLimitations(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        s_defaultHandler(type, context, message);
}

void QuietAudioTest::initTestCase() {
    s_defaultHandler = qInstallMessageHandler(dropPlatformLimitations);
}

void QuietAudioTest::cleanup() {
    m_shell.reset();
    m_backend = nullptr;
    // The last window's destruction posts a quit request; take it so that it cannot end a later loop.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

toolkit::qt::Window* QuietAudioTest::openStartWindow(std::unique_ptr<toolkit::SoundPlayer> player) {
    auto backend = std::make_unique<toolkit::qt::QtBackend>("quorvane");
    m_backend = backend.get();
    m_backend->setSoundPlayer(std::move(player));
    m_shell = std::make_unique<app::Shell>(std::move(backend), forms::programWindows());
    if (!m_shell->initToolkit() || !m_shell->loadStartWindow(StartWindowId))
        return nullptr;
    toolkit::qt::Window* start = m_backend->window(StartWindowId);
    return start != nullptr && QTest::qWaitForWindowActive(start) ? start : nullptr;
}

// Each cycle moves the pointer onto the button (the entry sound), clicks it (the click sound, and the
// options window opens or comes forward) and moves it off again: all at once, or one cycle every
// `spacing` from a timer, as a fast user would, so that the player's worker runs in between.
void QuietAudioTest::burstOfHoversAndClicks(toolkit::qt::Window& start, std::chrono::milliseconds spacing) {
    QWidget* button = start.control(ButtonUnit);
    const QPoint onButton = button->geometry().center();
    const QPoint offButton(10, 10);
    const auto cycle = [&] {
        QTest::mouseMove(&start, onButton);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseMove(&start, offButton);
    };
    QElapsedTimer timer;
    timer.start();
    if (spacing == 0ms) {
        for (int i = 0; i < BurstCycles; ++i)
            cycle();
    } else {
        int cycles = 0;
        QTimer pace;
        QObject::connect(&pace, &QTimer::timeout, [&] {
            if (cycles++ < BurstCycles)
                cycle();
        });
        pace.start(spacing);
        QTRY_VERIFY_WITH_TIMEOUT(cycles >= BurstCycles, 30000);
    }
    qInfo("%d hovers and clicks in %lld ms", BurstCycles, static_cast<long long>(timer.elapsed()));
}

void QuietAudioTest::burstOnTheButtonNeitherBlocksNorQueues_data() {
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<std::chrono::milliseconds>("spacing");
    const std::pair<const char*, Trouble> troubles[] = {{"device stuck in its first write", Trouble::Stalled},
                                                        {"device as slow as real time", Trouble::Slow},
                                                        {"device held by another program", Trouble::Busy}};
    for (const auto& [name, trouble] : troubles) {
        QTest::addRow("%s, all at once", name) << trouble << 0ms;
        QTest::addRow("%s, within a second", name) << trouble << 10ms;
    }
}

void QuietAudioTest::burstOnTheButtonNeitherBlocksNorQueues() {
    QFETCH(Trouble, trouble);
    QFETCH(std::chrono::milliseconds, spacing);
    auto device = troubledDevice(trouble);
    auto requests = std::make_shared<std::atomic<int>>(0);
    toolkit::qt::Window* start = openStartWindow(std::make_unique<CountingPlayer>(
        std::make_unique<toolkit::AsyncSoundPlayer>(std::make_unique<qv_test::StandInOutput>(device)),
        requests));
    QVERIFY(start != nullptr);
    if (trouble == Trouble::Stalled) {
        QTest::mouseMove(start, start->control(ButtonUnit)->geometry().center());
        QTRY_VERIFY(device->isStalledAt(StandInDevice::Stage::Writing));
        QTest::mouseMove(start, QPoint(10, 10));
        *requests = 0;
    }

    burstOfHoversAndClicks(*start, spacing);
    QCOMPARE(requests->load(), 2 * BurstCycles);
    QVERIFY(m_backend->window(OptionsWindowId) != nullptr);
    if (trouble == Trouble::Stalled) {
        // Every sound of the burst was asked for while the device was still stuck in one write, so
        // none of them waited for it.
        QVERIFY(device->isStalledAt(StandInDevice::Stage::Writing));
        QCOMPARE(device->openAttempts(), 1);
        device->release();
    }
    const int openedByTheEndOfTheBurst = device->openAttempts();
    QTRY_VERIFY(device->idle());
    // Requests waiting in a queue would go on opening the device long after the burst; the newest
    // replaces the rest, so at most that one is still to come.
    QVERIFY2(device->openAttempts() <= openedByTheEndOfTheBurst + 1,
             qPrintable(QStringLiteral("%1 opened after the burst")
                            .arg(device->openAttempts() - openedByTheEndOfTheBurst)));
    QVERIFY(device->openAttempts() <= 2 * BurstCycles + 1);

    const std::vector<StandInDevice::Session> sessions = device->sessions();
    if (trouble == Trouble::Busy) {
        QVERIFY(sessions.empty());
        return;
    }
    const toolkit::Sound& click = toolkit::clickSound();
    QVERIFY(sessions.back().finished);
    QVERIFY(sessions.back().written == std::vector<std::int16_t>(click.samples.begin(), click.samples.end()));
    if (trouble == Trouble::Stalled) {
        QCOMPARE(sessions.size(), std::size_t{2});
        QVERIFY(sessions.front().dropped);
    }
}

void QuietAudioTest::machineWithoutSoundCardSkipsTheClickSilently() {
    if (machineHasSoundCard())
        QSKIP("this machine has a sound card");
    qv_test::AlsaConfigs::useSystemConfiguration();
    auto failedOpens = std::make_shared<std::atomic<int>>(0);
    auto requests = std::make_shared<std::atomic<int>>(0);

    qv_test::StderrCapture capture;
    toolkit::qt::Window* start = openStartWindow(
        std::make_unique<CountingPlayer>(std::make_unique<toolkit::AsyncSoundPlayer>(
                                             std::make_unique<qv_test::WatchedAlsaOutput>(failedOpens)),
                                         requests));
    QVERIFY(start != nullptr);
    QTest::mouseMove(start, start->control(ButtonUnit)->geometry().center());
    QTRY_COMPARE(failedOpens->load(), 1);
    QTest::mouseMove(start, QPoint(10, 10));
    burstOfHoversAndClicks(*start, 10ms);
    QTRY_VERIFY(failedOpens->load() >= 2);
    m_shell.reset();
    const QByteArray said = capture.finish();
    QCOMPARE(requests->load(), 1 + 2 * BurstCycles);
    QVERIFY(failedOpens->load() <= requests->load());
    QVERIFY2(said.isEmpty(), said.constData());
}

QTEST_MAIN(QuietAudioTest)
#include "test_quiet_audio.moc"
