/*
 * Runs the start window with the real sound player and checks what reaches the audio device. Each
 * sound played is counted by a wrapper around the player, and the test waits for that sound's
 * capture file to hold the click's samples before the next step. A second test points the device
 * at a card that does not exist and expects the clicks and the final state unchanged.
 */
#include "alsa_config.h"
#include "audio_doubles.h"
#include "fixture.h"

#include <QTest>

#include <atomic>
#include <memory>

namespace {

// The click's samples as raw bytes, the content each capture is expected to hold exactly.
QByteArray clickBytes() {
    const auto samples = toolkit::clickSound().samples;
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      static_cast<qsizetype>(samples.size_bytes()));
}

} // namespace

// The button played through the real ALSA library, its default device redefined for the test as one
// that writes every sound to a file, or as a card that does not exist.
class SuperBtnSoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void soundsReachTheDevice_data();
    void soundsReachTheDevice();
    void withoutADeviceTheButtonGoesOn();

private:
    qv_test::AlsaConfigs m_alsa;
    QStringList m_log;
};

void SuperBtnSoundTest::initTestCase() {
    QVERIFY(m_alsa.isValid());
}

// Restores the system's ALSA configuration after every test function, so a redefined device never
// carries into the next.
void SuperBtnSoundTest::cleanup() {
    qv_test::AlsaConfigs::useSystemConfiguration();
}

void SuperBtnSoundTest::soundsReachTheDevice_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("sounds");
    QTest::newRow("hover once") << "in" << 1;
    QTest::newRow("moving about inside") << "in in2 in in2" << 1;
    QTest::newRow("click") << "in press release" << 2;
    QTest::newRow("dragged off and released outside") << "in press out release" << 1;
    QTest::newRow("dragged in with the button held") << "out press in in2 in" << 0;
}

void SuperBtnSoundTest::soundsReachTheDevice() {
    QFETCH(QString, steps);
    QFETCH(int, sounds);
    // The data tag with hyphens for spaces names this row's configuration and capture files.
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString capture = m_alsa.filePath(tag + QStringLiteral(".raw"));
    QVERIFY(m_alsa.useCaptureDevice(tag + QStringLiteral(".conf"), capture));

    toolkit::qt::QtBackend backend("test_super_btn_sound");
    // Shared with the wrapping player, which the backend takes over, so the count stays readable
    // here.
    auto played = std::make_shared<std::atomic<int>>(0);
    backend.setSoundPlayer(std::make_unique<qv_test::CountingPlayer>(toolkit::makeSoundPlayer(), played));
    fixture::StartWindow start(backend, m_log);
    QVERIFY(start.ready());

    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int before = played->load();
        QVERIFY(start.perform(step));
        // Each sound plays out before the next step, so that none replaces another.
        if (played->load() > before)
            QTRY_COMPARE(qv_test::fileContents(qv_test::captureOf(capture, played->load() - 1)),
                         clickBytes());
    }
    // Both the plays counted and the captures found must equal the row's number; in out press in
    // in2 in the button is entered with the mouse held and plays nothing.
    QCOMPARE(played->load(), sounds);
    QCOMPARE(qv_test::capturesOf(capture), sounds);
}

void SuperBtnSoundTest::withoutADeviceTheButtonGoesOn() {
    QVERIFY(m_alsa.useMissingCard(QStringLiteral("no-device.conf")));
    toolkit::qt::QtBackend backend("test_super_btn_sound");
    fixture::StartWindow start(backend, m_log);
    QVERIFY(start.ready());
    // Clearing after the window is ready leaves only what the steps raised.
    m_log.clear();
    for (const char* step : {"in", "press", "release", "press", "release", "out"})
        QVERIFY(start.perform(QString::fromLatin1(step)));
    QCOMPARE(m_log, (QStringList{QStringLiteral("clicked"), QStringLiteral("clicked")}));
    QCOMPARE(start.button->state(), forms::SuperBtnState::Normal);
}

QTEST_MAIN(SuperBtnSoundTest)
#include "test_super_btn_sound.moc"
