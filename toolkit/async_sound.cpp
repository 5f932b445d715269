/*
 * Hands sounds to an AudioOutput from a worker thread so that play() never waits for the device.
 * play() copies a sound's whole frames into the one-slot mailbox pending_ under mutex_,
 * overwriting any older request. The first such sound starts the worker. The worker sleeps on
 * wakeUp_, takes the newest request, then opens the device, writes the request in small chunks,
 * waits for it to play out and closes the device. Between chunks and between play-out steps it
 * checks for a newer request or for stopping_. Either one makes it drop the current sound and
 * loop.
 */
#include "toolkit/async_sound.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>

namespace toolkit {
namespace {

// Small pieces, so that a newer sound or the end of the program is noticed within about 10 ms.
constexpr int kChunksPerSecond = 100;
constexpr std::chrono::milliseconds kPlayOutStep{10};

} // namespace

AsyncSoundPlayer::AsyncSoundPlayer(std::unique_ptr<AudioOutput> output,
                                   std::chrono::milliseconds playOutLimit, ThreadStarter startThread)
    : output_(std::move(output)), playOutLimit_(playOutLimit), startThread_(std::move(startThread)) {}

std::thread AsyncSoundPlayer::startStdThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

AsyncSoundPlayer::~AsyncSoundPlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
    }
    wakeUp_.notify_one();
    // worker_ is joinable only once a sound has started it. The join waits at most for the
    // worker's current bounded device call, because interrupted() now sees stopping_.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void AsyncSoundPlayer::play(const Sound& sound) {
    // A click is not worth the program: without a thread or memory for it, it is dropped.
    try {
        hand(sound);
    } catch (const std::exception&) {
        // A thread that could not be started, or a failed copy, leaves the request behind.
        // Clearing it releases its samples.
        std::lock_guard lock(mutex_);
        pending_.reset();
    }
}

void AsyncSoundPlayer::hand(const Sound& sound) {
    if (sound.rate <= 0 || sound.channels <= 0) {
        return;
    }
    // A trailing partial frame is cut off. For example, 5 samples in stereo give 2 frames, so 4
    // samples are kept. Fewer samples than one frame means nothing is played.
    const std::size_t wholeFrames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    if (wholeFrames == 0) {
        return;
    }
    const auto samples = sound.samples.first(wholeFrames * static_cast<std::size_t>(sound.channels));
    Request request{{samples.begin(), samples.end()}, sound.rate, sound.channels};
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(request);
        // The worker starts with the first sound: a run that plays none needs no thread.
        if (!worker_.joinable()) {
            // The lambda holds `this`. The destructor joins the thread before any member it
            // touches goes away.
            worker_ = startThread_([this] { run(); });
        }
    }
    wakeUp_.notify_one();
}

void AsyncSoundPlayer::run() {
    while (const auto request = nextRequest()) {
        playOne(*request);
    }
}

std::optional<AsyncSoundPlayer::Request> AsyncSoundPlayer::nextRequest() {
    std::unique_lock lock(mutex_);
    wakeUp_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
    if (stopping_) {
        return std::nullopt;
    }
    // Emptying the slot means interrupted() later reports only a request that arrived after this
    // one.
    return std::exchange(pending_, std::nullopt);
}

bool AsyncSoundPlayer::interrupted() {
    std::lock_guard lock(mutex_);
    return stopping_ || pending_.has_value();
}

void AsyncSoundPlayer::playOne(const Request& request) {
    if (!output_->open(request.rate, request.channels)) {
        return;
    }
    if (!writeInChunks(request) || !waitUntilPlayed()) {
        output_->drop();
    }
    output_->close();
}

bool AsyncSoundPlayer::writeInChunks(const Request& request) {
    // At 44100 Hz a chunk is 441 frames, or 882 samples in stereo. A rate below 100 still gives
    // one frame per chunk.
    const std::size_t framesPerChunk = std::max(1, request.rate / kChunksPerSecond);
    const std::size_t chunkSamples = framesPerChunk * static_cast<std::size_t>(request.channels);
    const std::span<const std::int16_t> all(request.samples);
    for (std::size_t offset = 0; offset < all.size(); offset += chunkSamples) {
        if (interrupted() ||
            !output_->write(all.subspan(offset, std::min(chunkSamples, all.size() - offset)))) {
            return false;
        }
    }
    return true;
}

bool AsyncSoundPlayer::waitUntilPlayed() {
    const auto giveUpAt = std::chrono::steady_clock::now() + playOutLimit_;
    // Each finish call waits at most about 10 ms. playOutLimit_ bounds the whole wait.
    while (!output_->finish(kPlayOutStep)) {
        if (interrupted() || std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
    }
    return true;
}

} // namespace toolkit
