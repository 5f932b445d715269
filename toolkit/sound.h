#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace toolkit {

// Signed 16-bit samples, interleaved when there is more than one channel.
struct Sound {
    std::span<const std::int16_t> samples;
    int rate = 0;
    int channels = 0;
};

// The image button's click: about 58 ms, mono. Its samples are part of the executable.
const Sound& clickSound();

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound and returns at once. A newer sound replaces one still playing; when the device
    // is busy or absent the sound is skipped without a word. The samples are copied.
    virtual void play(const Sound& sound) = 0;
};

// The player of the platform this executable was built for.
std::unique_ptr<SoundPlayer> makeSoundPlayer();

} // namespace toolkit
