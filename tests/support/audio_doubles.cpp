/*
 * Test doubles for sound output, and a capture of standard error. StandInDevice guards every flag
 * and its session record with one mutex, so the test thread can set it up, release it and read it
 * while the player's thread drives it. Each successful open appends a session that the later calls
 * act on, and a held stage makes write or finish wait on the condition variable. StderrCapture
 * routes standard error into a pipe until finish.
 */
#include "audio_doubles.h"

#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace qv_test {

void StandInDevice::setBusy(bool busy) {
    std::lock_guard lock(m_mutex);
    m_busy = busy;
}

void StandInDevice::holdAt(Stage stage, std::chrono::seconds giveUpAfter) {
    std::lock_guard lock(m_mutex);
    m_heldAt = stage;
    m_giveUpAfter = giveUpAfter;
}

void StandInDevice::release() {
    {
        std::lock_guard lock(m_mutex);
        m_heldAt.reset();
    }
    m_released.notify_all();
}

void StandInDevice::paceInRealTime() {
    std::lock_guard lock(m_mutex);
    m_paced = true;
}

void StandInDevice::neverFinish() {
    std::lock_guard lock(m_mutex);
    m_neverFinishes = true;
}

int StandInDevice::openAttempts() const {
    std::lock_guard lock(m_mutex);
    return m_openAttempts;
}

bool StandInDevice::isStalledAt(Stage stage) const {
    std::lock_guard lock(m_mutex);
    return m_stalledAt == stage;
}

std::vector<StandInDevice::Session> StandInDevice::sessions() const {
    std::lock_guard lock(m_mutex);
    return m_sessions;
}

bool StandInDevice::idleLocked() const {
    return m_sessions.empty() || m_sessions.back().closed;
}

bool StandInDevice::idle() const {
    std::lock_guard lock(m_mutex);
    return idleLocked();
}

// True only with exactly sessionCount sessions opened and the newest closed, so a device left idle
// by an earlier sound does not pass.
bool StandInDevice::idleAfter(std::size_t sessionCount) const {
    std::lock_guard lock(m_mutex);
    return m_sessions.size() == sessionCount && idleLocked();
}

bool StandInDevice::open(int rate, int channels) {
    std::lock_guard lock(m_mutex);
    // Counted before the busy check, so refused attempts show in openAttempts too.
    ++m_openAttempts;
    if (m_busy)
        return false;
    m_sessions.push_back(Session{rate, channels, {}, false, false, false});
    return true;
}

bool StandInDevice::write(std::span<const std::int16_t> samples) {
    std::unique_lock lock(m_mutex);
    if (m_heldAt == Stage::Writing) {
        m_stalledAt = Stage::Writing;
        // The wait ends on release or after m_giveUpAfter; either way the write then goes on and
        // succeeds.
        m_released.wait_for(lock, m_giveUpAfter, [this] { return m_heldAt != Stage::Writing; });
        m_stalledAt.reset();
    }
    if (m_paced) {
        const Session& session = m_sessions.back();
        // Samples over rate times channels, in microseconds: 4410 samples at 44100 Hz in stereo
        // give 1'000'000 * 4410 / 88200 = 50'000.
        const auto playTime = std::chrono::microseconds(1'000'000 * static_cast<long long>(samples.size()) /
                                                        (session.rate * session.channels));
        // Unlocked while sleeping, so the test thread can still query or set up the device
        // meanwhile.
        lock.unlock();
        std::this_thread::sleep_for(playTime);
        lock.lock();
    }
    auto& written = m_sessions.back().written;
    written.insert(written.end(), samples.begin(), samples.end());
    return true;
}

bool StandInDevice::finish(std::chrono::milliseconds wait) {
    std::unique_lock lock(m_mutex);
    if (m_heldAt == Stage::PlayingOut) {
        m_stalledAt = Stage::PlayingOut;
        // The limit here is the caller's wait, not m_giveUpAfter, and a timeout reports the sound
        // as not played out.
        if (!m_released.wait_for(lock, wait, [this] { return m_heldAt != Stage::PlayingOut; }))
            return false;
        m_stalledAt.reset();
    }
    if (m_neverFinishes) {
        lock.unlock();
        std::this_thread::sleep_for(wait);
        return false;
    }
    m_sessions.back().finished = true;
    return true;
}

void StandInDevice::drop() {
    std::lock_guard lock(m_mutex);
    m_sessions.back().dropped = true;
}

void StandInDevice::close() {
    std::lock_guard lock(m_mutex);
    m_sessions.back().closed = true;
}

bool WatchedAlsaOutput::open(int rate, int channels) {
    const bool opened = m_inner.open(rate, channels);
    if (!opened)
        ++*m_failedOpens;
    return opened;
}

StderrCapture::StderrCapture() {
    if (pipe(m_pipe) != 0)
        qFatal("no pipe for standard error");
    // Non-blocking on both ends: a flood of output must not hang the writer, and reading stops at empty.
    fcntl(m_pipe[0], F_SETFL, O_NONBLOCK);
    fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);
    // Flushed first, so text already buffered goes to the real standard error rather than into the
    // pipe.
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    dup2(m_pipe[1], STDERR_FILENO);
}

QByteArray StderrCapture::finish() {
    // A later call, such as the destructor's after an explicit finish, only returns what was
    // collected.
    if (m_saved < 0)
        return m_said;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    ::close(m_pipe[1]);
    // With the only write end closed, read returns 0 once the pipe is empty, so the loop stops
    // after taking everything.
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(m_pipe[0], buffer, sizeof buffer)) > 0)
        m_said.append(buffer, count);
    ::close(m_pipe[0]);
    return m_said;
}

} // namespace qv_test
