// How soon a sound starts: the time from play() to the first samples handed to the ALSA device, for
// the first sound of a process (which loads the library, starts the player's thread and opens the
// device) and for a later one. Run it with ALSA_CONFIG_PATH naming a configuration whose default
// device is the null one, as bench/startup.sh does. Prints figures; asserts nothing.
#include "toolkit/alsa_output.h"
#include "toolkit/sound.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The real ALSA output, noting when the first samples of a sound reach it.
class TimedOutput final : public toolkit::AudioOutput {
public:
    explicit TimedOutput(std::unique_ptr<toolkit::AudioOutput> real) : real_(std::move(real)) {}

    void expectSound() { firstWrite_ = Clock::time_point{}; }
    std::optional<Clock::time_point> firstWrite() const {
        const Clock::time_point at = firstWrite_;
        return at == Clock::time_point{} ? std::nullopt : std::optional(at);
    }
    bool played() const { return played_; }

    bool open(int rate, int channels) override { return real_->open(rate, channels); }
    bool write(std::span<const std::int16_t> samples) override {
        if (firstWrite_.load() == Clock::time_point{})
            firstWrite_ = Clock::now();
        return real_->write(samples);
    }
    bool finish(std::chrono::milliseconds wait) override { return played_ = real_->finish(wait); }
    void drop() override { real_->drop(); }
    void close() override { real_->close(); }

private:
    std::unique_ptr<toolkit::AudioOutput> real_;
    std::atomic<Clock::time_point> firstWrite_{};
    std::atomic<bool> played_{false};
};

// Milliseconds from play() to the first samples, or a negative value when none came within a second.
double startLatency(toolkit::SoundPlayer& player, TimedOutput& output) {
    output.expectSound();
    const Clock::time_point asked = Clock::now();
    player.play(toolkit::clickSound());
    while (!output.firstWrite() && Clock::now() - asked < std::chrono::seconds(1))
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    const auto first = output.firstWrite();
    return first ? std::chrono::duration<double, std::milli>(*first - asked).count() : -1.0;
}

} // namespace

int main() {
    auto timed = std::make_unique<TimedOutput>(std::make_unique<toolkit::AlsaOutput>());
    TimedOutput& output = *timed;
    toolkit::AsyncSoundPlayer player(std::move(timed));
    const double first = startLatency(player, output);
    std::vector<double> later;
    for (int i = 0; i < 9; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        later.push_back(startLatency(player, output));
    }
    std::sort(later.begin(), later.end());
    if (first < 0 || later.front() < 0) {
        std::printf("First sound: no samples reached the device (is ALSA_CONFIG_PATH set?)\n");
        return 0;
    }
    std::printf(
        "Sound start, play() to the first samples handed to ALSA: first sound of the process %.2f ms, "
        "later sounds median %.2f ms (max %.2f)\n",
        first, later[later.size() / 2], later.back());
    return 0;
}
