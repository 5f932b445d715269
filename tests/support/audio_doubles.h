#pragma once

#include "toolkit/alsa_output.h"
#include "toolkit/sound.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// Stand-ins for the sound device and the player, and a look at standard error, for the tests of the
// click sound: the player's own, and the start button's through the real player.
namespace qv_test {

// A sound device that does what the test tells it: it can be busy (held by another program), stall at
// a stage until released, take as long as real time for each write, or never report that a sound has
// played out. It records every session, so that the test sees what was played; a stall gives up after
// the time it was given, so that a fault fails a test instead of hanging it.
class StandInDevice {
public:
    enum class Stage { Writing, PlayingOut };

    struct Session {
        int rate = 0;
        int channels = 0;
        std::vector<std::int16_t> written;
        bool finished = false;
        bool dropped = false;
        bool closed = false;
    };

    void setBusy(bool busy);
    void holdAt(Stage stage, std::chrono::seconds giveUpAfter = std::chrono::seconds{2});
    void release();
    // Each write lasts as long as its samples take to play, as on a real device.
    void paceInRealTime();
    void neverFinish();

    int openAttempts() const;
    bool isStalledAt(Stage stage) const;
    std::vector<Session> sessions() const;
    // The player has let go of the device: no session is open.
    bool idle() const;
    bool idleAfter(std::size_t sessionCount) const;

    bool open(int rate, int channels);
    bool write(std::span<const std::int16_t> samples);
    bool finish(std::chrono::milliseconds wait);
    void drop();
    void close();

private:
    bool idleLocked() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_busy = false;
    std::optional<Stage> m_heldAt;
    std::chrono::seconds m_giveUpAfter{2};
    std::optional<Stage> m_stalledAt;
    bool m_paced = false;
    bool m_neverFinishes = false;
    int m_openAttempts = 0;
    std::vector<Session> m_sessions;
};

// The output a player drives, passing every call to a stand-in device that the test keeps.
class StandInOutput final : public toolkit::AudioOutput {
public:
    explicit StandInOutput(std::shared_ptr<StandInDevice> device) : m_device(std::move(device)) {}
    bool open(int rate, int channels) override { return m_device->open(rate, channels); }
    bool write(std::span<const std::int16_t> samples) override { return m_device->write(samples); }
    bool finish(std::chrono::milliseconds wait) override { return m_device->finish(wait); }
    void drop() override { m_device->drop(); }
    void close() override { m_device->close(); }

private:
    std::shared_ptr<StandInDevice> m_device;
};

// The real ALSA output, counting each time the device could not be opened: nothing else shows that
// the real device has been tried.
class WatchedAlsaOutput final : public toolkit::AudioOutput {
public:
    explicit WatchedAlsaOutput(std::shared_ptr<std::atomic<int>> failedOpens)
        : m_failedOpens(std::move(failedOpens)) {}
    bool open(int rate, int channels) override;
    bool write(std::span<const std::int16_t> samples) override { return m_inner.write(samples); }
    bool finish(std::chrono::milliseconds wait) override { return m_inner.finish(wait); }
    void drop() override { m_inner.drop(); }
    void close() override { m_inner.close(); }

private:
    toolkit::AlsaOutput m_inner;
    std::shared_ptr<std::atomic<int>> m_failedOpens;
};

// Counts what is asked of a player before passing it on. The count outlives the player, which the
// window's backend owns.
class CountingPlayer final : public toolkit::SoundPlayer {
public:
    CountingPlayer(std::unique_ptr<toolkit::SoundPlayer> inner, std::shared_ptr<std::atomic<int>> count)
        : m_inner(std::move(inner)), m_count(std::move(count)) {}
    void play(const toolkit::Sound& sound) override {
        ++*m_count;
        m_inner->play(sound);
    }

private:
    std::unique_ptr<toolkit::SoundPlayer> m_inner;
    std::shared_ptr<std::atomic<int>> m_count;
};

// Collects what the process writes to its standard error while it is installed.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture() { finish(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QByteArray finish();

private:
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    QByteArray m_said;
};

} // namespace qv_test
