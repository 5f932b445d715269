#pragma once

#include "toolkit/sound.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// The player for a sound device that takes samples as they are written (ALSA): a worker thread of its
// own feeds the device, so that the caller never waits for it. A system that plays a sound
// asynchronously by itself needs none of this.
namespace toolkit {

// A sound device as AsyncSoundPlayer drives it, from its worker thread only. No call may wait for the
// device longer than a short bounded time, so that a newer sound or the end of the program is noticed.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False when the device is busy or absent; the sound is then skipped.
    virtual bool open(int rate, int channels) = 0;
    // Hands whole frames to the device, waiting a little for room; false when the device failed.
    virtual bool write(std::span<const std::int16_t> samples) = 0;
    // Lets what was written play out, waiting at most `wait`; true once all of it has played.
    // Called again while it returns false.
    virtual bool finish(std::chrono::milliseconds wait) = 0;
    // Throws away what has not been played yet.
    virtual void drop() = 0;
    virtual void close() = 0;
};

// Starts a thread running the given work; throws std::system_error when the system has none to give.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// Plays one sound at a time on a worker thread, started by the first sound. play() leaves only the
// newest request in a one-slot mailbox, so the caller never waits for the device and a burst of
// requests cannot pile up. Without a thread or memory for it, a sound is dropped: the program goes on
// without it, and a later sound tries again.
class AsyncSoundPlayer final : public SoundPlayer {
public:
    // playOutLimit bounds the wait for the tail of a sound once all of it has been handed over.
    explicit AsyncSoundPlayer(std::unique_ptr<AudioOutput> output,
                              std::chrono::milliseconds playOutLimit = std::chrono::milliseconds{500},
                              ThreadStarter startThread = startStdThread);
    // Stops the sound that is playing and returns after at most one short device call.
    ~AsyncSoundPlayer() override;
    AsyncSoundPlayer(const AsyncSoundPlayer&) = delete;
    AsyncSoundPlayer& operator=(const AsyncSoundPlayer&) = delete;

    void play(const Sound& sound) override;

    static std::thread startStdThread(std::function<void()> work);

private:
    struct Request {
        std::vector<std::int16_t> samples;
        int rate = 0;
        int channels = 0;
    };

    void hand(const Sound& sound);
    void run();
    std::optional<Request> nextRequest();
    bool interrupted();
    void playOne(const Request& request);
    bool writeInChunks(const Request& request);
    bool waitUntilPlayed();

    std::unique_ptr<AudioOutput> output_;
    std::chrono::milliseconds playOutLimit_{};
    ThreadStarter startThread_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::optional<Request> pending_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace toolkit
