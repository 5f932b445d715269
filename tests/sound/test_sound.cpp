/*
 * Checks toolkit::clickSound's samples directly and drives toolkit::AsyncSoundPlayer, mostly
 * against a StandInDevice shared with its StandInOutput. Through that device the test holds a
 * stage, marks the device busy or never finishing, and reads back the sessions it recorded. The
 * last two tests use the real ALSA output with configurations from qv_test::AlsaConfigs: one
 * captures what is played to a file, the other names a card that is absent. Every timed play() or
 * destruction is held to kReturnsAtOnceMs. cleanup() puts the system configuration back after each
 * test.
 */
#include "alsa_config.h"
#include "audio_doubles.h"
#include "toolkit/async_sound.h"
#include "toolkit/sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using qv_test::StandInDevice;
using qv_test::StandInOutput;

namespace {

// Far above anything play() should take, far below the 2 s a held stand-in write lasts.
constexpr qint64 kReturnsAtOnceMs = 1000;

// What a system short of threads or memory throws when asked for a thread.
enum class Shortage { Threads, Memory };

// Gives each sound a distinct value, and often a distinct length, so a session's written samples
// show which sound reached the device.
std::vector<std::int16_t> constantSamples(std::size_t count, std::int16_t value) {
    return std::vector<std::int16_t>(count, value);
}

// One channel at 22050 Hz, so 22050 samples last one second and 441 last 20 ms.
toolkit::Sound monoSound(const std::vector<std::int16_t>& samples) {
    return toolkit::Sound{samples, 22050, 1};
}

// Square root of the mean of the squared samples, summed in double so nothing overflows. For
// example, {3, -4} gives sqrt((9 + 16) / 2) ≈ 3.54. Callers pass only non-empty ranges, since the
// divisor is the sample count.
double rootMeanSquare(std::span<const std::int16_t> samples) {
    double sum = 0.0;
    for (const std::int16_t sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Copies the samples' raw bytes, two per sample in native byte order, so a capture file read back
// whole can be compared with them byte for byte.
QByteArray bytesOf(std::span<const std::int16_t> samples) {
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      static_cast<qsizetype>(samples.size_bytes()));
}

} // namespace

// Registered so that QFETCH can carry these enums in data-driven rows.
Q_DECLARE_METATYPE(StandInDevice::Stage)
Q_DECLARE_METATYPE(Shortage)

// The tests that use the real ALSA library give it configurations of their own (qv_test::AlsaConfigs):
// a device that writes every sample played to a file, or a card that does not exist.
class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clickIsAShortAudibleTick();
    void playReturnsWhileTheDeviceIsSlow();
    void busyDeviceSkipsTheSound();
    void newerSoundReplacesThePlayingOne_data();
    void newerSoundReplacesThePlayingOne();
    void deviceThatNeverFinishesIsLetGo();
    void destructionDoesNotWaitForTheSound();
    void soundWithoutAThreadIsDropped_data();
    void soundWithoutAThreadIsDropped();

    void alsaCapturesExactlyWhatIsPlayed_data();
    void alsaCapturesExactlyWhatIsPlayed();
    void missingAlsaDeviceIsSkippedSilently();

private:
    // Source of the configurations the ALSA tests switch to and of the directory that their
    // capture files are written into.
    qv_test::AlsaConfigs alsa_;
};

void SoundTest::initTestCase() {
    QVERIFY(alsa_.isValid());
}

void SoundTest::cleanup() {
    // Runs after every test, so a capture device or a missing card chosen by one test cannot carry
    // into the next one.
    qv_test::AlsaConfigs::useSystemConfiguration();
}

void SoundTest::clickIsAShortAudibleTick() {
    const toolkit::Sound& click = toolkit::clickSound();
    QCOMPARE(click.channels, 1);
    QVERIFY(click.rate >= 8000);
    // The duration comes from the sample count. For example, 1323 samples at 22050 Hz give 60 ms,
    // inside the accepted 50–65 ms.
    const double milliseconds = 1000.0 * static_cast<double>(click.samples.size()) / click.rate;
    QVERIFY2(milliseconds >= 50.0 && milliseconds <= 65.0, qPrintable(QString::number(milliseconds)));

    const auto [lowest, highest] = std::minmax_element(click.samples.begin(), click.samples.end());
    // The lowest sample is negated as an int, so that -32768 becomes 32768 instead of overflowing
    // int16.
    const int peak = std::max(-static_cast<int>(*lowest), static_cast<int>(*highest));
    QVERIFY2(peak >= 8000, qPrintable(QString::number(peak)));
    QVERIFY2(peak < 32767, "the click reaches full scale and clips");
    QVERIFY(rootMeanSquare(click.samples) >= 1000.0);

    // A tick, not a tone: loud at the strike, nearly gone at the end, and no step at either edge.
    const std::size_t quarter = click.samples.size() / 4;
    // The first quarter's RMS must exceed four times the last quarter's. A click of 1323 samples
    // compares samples 0–329 with 993–1322.
    QVERIFY(rootMeanSquare(click.samples.first(quarter)) > 4.0 * rootMeanSquare(click.samples.last(quarter)));
    QVERIFY(std::abs(click.samples.front()) < 1000);
    QVERIFY(std::abs(click.samples.back()) < 1000);
}

void SoundTest::playReturnsWhileTheDeviceIsSlow() {
    auto device = std::make_shared<StandInDevice>();
    // The device stalls inside its write, so the one-second first sound keeps the player's work
    // busy.
    device->holdAt(StandInDevice::Stage::Writing);
    toolkit::AsyncSoundPlayer player(std::make_unique<StandInOutput>(device));
    const auto first = constantSamples(22050, 1);
    const auto second = constantSamples(2205, 2);

    QElapsedTimer timer;
    timer.start();
    player.play(monoSound(first));
    QVERIFY(timer.elapsed() < kReturnsAtOnceMs);
    // The second play() is timed only after the write is known to be stuck, so the timing really
    // covers a busy device.
    QTRY_VERIFY(device->isStalledAt(StandInDevice::Stage::Writing));

    timer.restart();
    player.play(monoSound(second));
    QVERIFY2(timer.elapsed() < kReturnsAtOnceMs, "play() waited for the device");

    device->release();
    // Waits for two sessions to end. The last one must carry the second sound in full.
    QTRY_VERIFY(device->idleAfter(2));
    QCOMPARE(device->sessions().back().written, second);
}

void SoundTest::busyDeviceSkipsTheSound() {
    auto device = std::make_shared<StandInDevice>();
    device->setBusy(true);
    toolkit::AsyncSoundPlayer player(std::make_unique<StandInOutput>(device));
    const auto skipped = constantSamples(441, 1);
    const auto played = constantSamples(441, 2);

    player.play(monoSound(skipped));
    // The open is attempted but fails on the busy device, so no session is ever recorded for the
    // skipped sound.
    QTRY_COMPARE(device->openAttempts(), 1);
    QVERIFY(device->sessions().empty());

    device->setBusy(false);
    player.play(monoSound(played));
    QTRY_VERIFY(device->idleAfter(1));
    // Two opens in all: the skipped sound was not tried again once the device was free.
    QCOMPARE(device->openAttempts(), 2);
    const auto sessions = device->sessions();
    QCOMPARE(sessions.front().written, played);
    QVERIFY(sessions.front().finished);
    QVERIFY(!sessions.front().dropped);
}

void SoundTest::newerSoundReplacesThePlayingOne_data() {
    QTest::addColumn<StandInDevice::Stage>("stage");
    QTest::addColumn<int>("newerSounds");
    QTest::newRow("one newer sound while writing") << StandInDevice::Stage::Writing << 1;
    QTest::newRow("a burst of 99 more while writing") << StandInDevice::Stage::Writing << 99;
    QTest::newRow("one newer sound while playing out") << StandInDevice::Stage::PlayingOut << 1;
}

void SoundTest::newerSoundReplacesThePlayingOne() {
    QFETCH(StandInDevice::Stage, stage);
    QFETCH(int, newerSounds);
    auto device = std::make_shared<StandInDevice>();
    device->holdAt(stage);
    // Far longer than the test waits, so only the newer sound can end the stalled play-out.
    toolkit::AsyncSoundPlayer player(std::make_unique<StandInOutput>(device), 10s);
    std::vector<std::vector<std::int16_t>> sounds;
    for (int i = 0; i <= newerSounds; ++i) {
        // Sound i has 22050 + 10·i samples of value i + 1. For example, the last sound of the 99
        // row has 23040 samples of 100, so a session's contents name the sound it carried.
        sounds.push_back(constantSamples(22050 + 10 * i, static_cast<std::int16_t>(i + 1)));
    }

    player.play(monoSound(sounds.front()));
    QTRY_VERIFY(device->isStalledAt(stage));
    for (int i = 1; i <= newerSounds; ++i) {
        player.play(monoSound(sounds[i]));
    }
    // In play-out the first sound is fully written. Seeing the second session open while the first
    // is still held shows that the newer sound starts without waiting for it.
    if (stage == StandInDevice::Stage::PlayingOut) {
        QTRY_COMPARE(device->sessions().size(), std::size_t{2});
    }
    device->release();

    QTRY_VERIFY(device->idleAfter(2));
    const auto sessions = device->sessions();
    // The first session was cut off and closed, not finished. While writing, it got fewer samples
    // than its sound; in play-out, it got all of them.
    QVERIFY(sessions.front().dropped);
    QVERIFY(!sessions.front().finished);
    QVERIFY(sessions.front().closed);
    if (stage == StandInDevice::Stage::Writing) {
        QVERIFY(sessions.front().written.size() < sounds.front().size());
    } else {
        QCOMPARE(sessions.front().written, sounds.front());
    }
    // Only the newest sound plays. In the 99 row the 98 sounds in between are never opened, as the
    // count of two opens confirms.
    QCOMPARE(sessions.back().written, sounds.back());
    QVERIFY(sessions.back().finished);
    QVERIFY(!sessions.back().dropped);
    QCOMPARE(device->openAttempts(), 2);
}

void SoundTest::deviceThatNeverFinishesIsLetGo() {
    auto device = std::make_shared<StandInDevice>();
    device->neverFinish();
    toolkit::AsyncSoundPlayer player(std::make_unique<StandInOutput>(device));
    const auto first = constantSamples(441, 1);
    const auto second = constantSamples(441, 2);

    player.play(monoSound(first));
    // No duration is passed to the constructor, yet a session that never finishes is still dropped
    // and the device goes idle for the next sound.
    QTRY_VERIFY(device->idleAfter(1));
    QVERIFY(device->sessions().front().dropped);

    player.play(monoSound(second));
    QTRY_VERIFY(device->idleAfter(2));
    QCOMPARE(device->sessions().back().written, second);
}

void SoundTest::destructionDoesNotWaitForTheSound() {
    auto device = std::make_shared<StandInDevice>();
    // The device takes as long as real playback, so the sound of 220500 samples is still playing
    // when the player is destroyed.
    device->paceInRealTime();
    auto player = std::make_unique<toolkit::AsyncSoundPlayer>(std::make_unique<StandInOutput>(device));
    const auto tenSeconds = constantSamples(10 * 22050, 1);

    player->play(monoSound(tenSeconds));
    // The player is destroyed only after samples have reached the device, so a live session exists
    // to be dropped.
    QTRY_VERIFY(!device->sessions().empty() && !device->sessions().front().written.empty());
    QElapsedTimer timer;
    timer.start();
    player.reset();
    QVERIFY2(timer.elapsed() < kReturnsAtOnceMs, "the player waited for the sound to end");

    const auto sessions = device->sessions();
    QCOMPARE(sessions.size(), std::size_t{1});
    QVERIFY(sessions.front().dropped);
    QVERIFY(sessions.front().closed);
    // The session was closed part-way: fewer samples were written than the sound holds.
    QVERIFY(sessions.front().written.size() < tenSeconds.size());
}

void SoundTest::soundWithoutAThreadIsDropped_data() {
    QTest::addColumn<Shortage>("shortage");
    QTest::newRow("no thread to give") << Shortage::Threads;
    QTest::newRow("no memory for the thread") << Shortage::Memory;
}

void SoundTest::soundWithoutAThreadIsDropped() {
    QFETCH(Shortage, shortage);
    auto device = std::make_shared<StandInDevice>();
    bool threadsLeft = false;
    int starts = 0;
    // The thread starter handed to the player. It counts each request and, until threadsLeft is
    // set, throws what a system short of threads or memory throws.
    auto startThread = [&](std::function<void()> work) {
        ++starts;
        if (threadsLeft)
            return std::thread(std::move(work));
        if (shortage == Shortage::Threads)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        throw std::bad_alloc();
    };
    toolkit::AsyncSoundPlayer player(std::make_unique<StandInOutput>(device), 500ms, startThread);
    const auto dropped = constantSamples(441, 1);
    const auto played = constantSamples(441, 2);

    player.play(monoSound(dropped));
    player.play(monoSound(dropped));
    // Both requests failed without play() letting the exception out: each call asked for a thread,
    // and neither sound opened the device.
    QCOMPARE(starts, 2);
    QCOMPARE(device->openAttempts(), 0);

    // Once the system has a thread again, the next sound plays, and only that one.
    threadsLeft = true;
    player.play(monoSound(played));
    QTRY_VERIFY(device->idleAfter(1));
    // Three starts in all: the sounds dropped earlier were not kept for the new thread.
    QCOMPARE(starts, 3);
    QCOMPARE(device->sessions().front().written, played);
}

void SoundTest::alsaCapturesExactlyWhatIsPlayed_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<qint16>>("samples");

    const toolkit::Sound& click = toolkit::clickSound();
    QTest::newRow("click") << click.rate << click.channels
                           << QList<qint16>(click.samples.begin(), click.samples.end());

    QList<qint16> stereo;
    for (int frame = 0; frame < 4410; ++frame) {
        // Over 4410 frames, 0.1 s at 44100 Hz, the left channel rises and the right falls, so the
        // capture shows whether the channels stay interleaved in their order.
        stereo << static_cast<qint16>(frame) << static_cast<qint16>(-frame);
    }
    QTest::newRow("stereo") << 44100 << 2 << stereo;
}

void SoundTest::alsaCapturesExactlyWhatIsPlayed() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QList<qint16>, samples);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The capture file and its configuration are named after the data tag, so each row writes
    // files of its own.
    const QString capture = alsa_.filePath(tag + ".raw");
    QVERIFY(alsa_.useCaptureDevice(tag + "-capture.conf", capture));

    // A span over the QList's own storage, valid for as long as `samples` lives in this function.
    const std::span<const std::int16_t> played(samples.constData(), static_cast<std::size_t>(samples.size()));
    auto player = toolkit::makeSoundPlayer();
    player->play(toolkit::Sound{played, rate, channels});

    // Polls until the file holds exactly the played bytes, then checks it again after the player
    // is destroyed, so teardown neither adds nor drops any.
    QTRY_COMPARE(qv_test::fileContents(capture), bytesOf(played));
    player.reset();
    QCOMPARE(qv_test::fileContents(capture), bytesOf(played));
    QVERIFY2(!QFile::exists(capture + ".0001"), "the device was opened more than once");
}

void SoundTest::missingAlsaDeviceIsSkippedSilently() {
    QVERIFY(alsa_.useMissingCard("no-device.conf"));
    // A shared counter that WatchedAlsaOutput is given, so the test can still read it after the
    // output has been handed to the player.
    auto failedOpens = std::make_shared<std::atomic<int>>(0);

    // Captures stderr across the player's whole life, destruction at the end of the block
    // included, so any message printed fails the test.
    qv_test::StderrCapture capture;
    {
        toolkit::AsyncSoundPlayer player(std::make_unique<qv_test::WatchedAlsaOutput>(failedOpens));
        QElapsedTimer timer;
        timer.start();
        player.play(toolkit::clickSound());
        QVERIFY(timer.elapsed() < kReturnsAtOnceMs);
        QTRY_COMPARE(failedOpens->load(), 1);
    }
    const QByteArray said = capture.finish();
    QVERIFY2(said.isEmpty(), said.constData());
}

QTEST_GUILESS_MAIN(SoundTest)
#include "test_sound.moc"
