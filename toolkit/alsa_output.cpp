#include "toolkit/alsa_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <thread>

namespace toolkit {

// The library is loaded at the first sound rather than bound at start-up: most runs play their first
// sound only when the pointer first rests on the start button, and many never do.
struct AlsaLibrary {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_wait) wait = nullptr;
    decltype(&snd_pcm_prepare) prepare = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
};

namespace {

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

// Loaded once, never unloaded; nullptr where the library or one of its functions is missing. The
// library's diagnostics are silenced at once, since a machine without a sound card is no error here.
const AlsaLibrary* loadAlsa() {
    static const AlsaLibrary* const loaded = []() -> const AlsaLibrary* {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;
        static AlsaLibrary alsa;
        if (!resolve(library, "snd_pcm_open", alsa.open) ||
            !resolve(library, "snd_pcm_set_params", alsa.setParams) ||
            !resolve(library, "snd_pcm_writei", alsa.writei) ||
            !resolve(library, "snd_pcm_wait", alsa.wait) ||
            !resolve(library, "snd_pcm_prepare", alsa.prepare) ||
            !resolve(library, "snd_pcm_drain", alsa.drain) || !resolve(library, "snd_pcm_drop", alsa.drop) ||
            !resolve(library, "snd_pcm_close", alsa.close) ||
            !resolve(library, "snd_lib_error_set_handler", alsa.setErrorHandler)) {
            dlclose(library);
            return nullptr;
        }
        alsa.setErrorHandler(ignoreAlsaError);
        return &alsa;
    }();
    return loaded;
}

constexpr unsigned kLatencyMicroseconds = 50000;
// How long one write may wait for room in the device's buffer before the sound is given up.
constexpr std::chrono::milliseconds kRoomWait{250};
constexpr int kRoomWaitStepMs = 10;
constexpr std::chrono::milliseconds kDrainPollStep{2};

} // namespace

AlsaOutput::AlsaOutput() = default;

AlsaOutput::~AlsaOutput() {
    close();
}

bool AlsaOutput::open(int rate, int channels) {
    close();
    if (alsa_ == nullptr)
        alsa_ = loadAlsa();
    if (alsa_ == nullptr)
        return false;
    if (alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm_ = nullptr;
        return false;
    }
    if (alsa_->setParams(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                         static_cast<unsigned>(channels), static_cast<unsigned>(rate), 1,
                         kLatencyMicroseconds) < 0) {
        close();
        return false;
    }
    channels_ = channels;
    return true;
}

bool AlsaOutput::write(std::span<const std::int16_t> samples) {
    if (pcm_ == nullptr) {
        return false;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + kRoomWait;
    const std::int16_t* next = samples.data();
    auto framesLeft = static_cast<snd_pcm_uframes_t>(samples.size() / static_cast<std::size_t>(channels_));
    while (framesLeft > 0) {
        const snd_pcm_sframes_t written = alsa_->writei(pcm_, next, framesLeft);
        if (written >= 0) {
            next += written * channels_;
            framesLeft -= static_cast<snd_pcm_uframes_t>(written);
        } else if (!recoverFromWriteError(written, giveUpAt)) {
            return false;
        }
    }
    return true;
}

bool AlsaOutput::recoverFromWriteError(long error, std::chrono::steady_clock::time_point giveUpAt) {
    if (std::chrono::steady_clock::now() >= giveUpAt) {
        return false;
    }
    if (error == -EAGAIN) {
        alsa_->wait(pcm_, kRoomWaitStepMs);
        return true;
    }
    // An underrun: the device ran dry before the next piece came.
    if (error == -EPIPE) {
        return alsa_->prepare(pcm_) == 0;
    }
    return false;
}

// A non-blocking drain only starts the play-out; it answers -EAGAIN until the last frame has been
// played, so it is asked again in small steps rather than waited for in one call.
bool AlsaOutput::finish(std::chrono::milliseconds wait) {
    if (pcm_ == nullptr) {
        return true;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + wait;
    while (alsa_->drain(pcm_) == -EAGAIN) {
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            return false;
        }
        std::this_thread::sleep_for(kDrainPollStep);
    }
    return true;
}

void AlsaOutput::drop() {
    if (pcm_ != nullptr) {
        alsa_->drop(pcm_);
    }
}

void AlsaOutput::close() {
    if (pcm_ != nullptr) {
        alsa_->close(pcm_);
        pcm_ = nullptr;
    }
    channels_ = 0;
}

std::unique_ptr<SoundPlayer> makeSoundPlayer() {
    return std::make_unique<AsyncSoundPlayer>(std::make_unique<AlsaOutput>());
}

} // namespace toolkit
