/*
 * Builds a short click entirely at compile time. Three decaying sine tones and a low-passed noise
 * burst are summed frame by frame, shaped by a linear attack and fade, normalised so the loudest
 * frame reaches 70% of full scale, and stored as a table of 16-bit samples. clickSound() hands
 * that one constant table out, so making the sound costs nothing at start-up.
 */
#include "toolkit/sound.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace toolkit {
namespace {

constexpr int kClickRate = 22050;
// 22050 × 58 = 1278900, and integer division by 1000 gives 1278 frames, 58 ms.
constexpr std::size_t kClickFrames = kClickRate * 58 / 1000;
// About 22937, the magnitude the loudest frame is scaled to.
constexpr double kClickPeak = 0.7 * 32767.0;
constexpr std::size_t kAttackFrames = 10;
constexpr std::size_t kFadeFrames = 40;
constexpr double kPi = 3.14159265358979323846;

// std::sin and std::exp are not constexpr; these series are exact enough for the small arguments here.
constexpr double seriesSin(double x) {
    double term = x;
    double sum = x;
    for (int n = 1; n < 12; ++n) {
        // Each term is the previous one times −x²/((2n)(2n+1)), giving the alternating odd-power
        // terms x^(2n+1)/(2n+1)!.
        term *= -x * x / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

constexpr double seriesCos(double x) {
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 12; ++n) {
        term *= -x * x / ((2.0 * n - 1.0) * (2.0 * n));
        sum += term;
    }
    return sum;
}

constexpr double seriesExp(double x) {
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 20; ++n) {
        term *= x / n;
        sum += term;
    }
    return sum;
}

// The per-frame factor e^(−1/(τ·rate)) for τ in milliseconds; for τ = 3.5 the argument is
// −1000/77175 ≈ −0.013, a factor near 0.987.
constexpr double decayPerFrame(double timeConstantMs) {
    return seriesExp(-1000.0 / (timeConstantMs * kClickRate));
}

// A sine that dies away, made by turning a phasor by a fixed angle each frame. It starts at phase zero
// so that the click begins without a step.
class DecayingTone {
public:
    constexpr DecayingTone(double frequency, double amplitude, double timeConstantMs)
        : cosStep_(seriesCos(2.0 * kPi * frequency / kClickRate)),
          sinStep_(seriesSin(2.0 * kPi * frequency / kClickRate)), decay_(decayPerFrame(timeConstantMs)),
          re_(amplitude) {}

    // Returns the imaginary part before stepping, so the first value is 0; then the phasor turns
    // by the step angle and shrinks by decay_.
    constexpr double next() {
        const double value = im_;
        const double re = re_ * cosStep_ - im_ * sinStep_;
        const double im = re_ * sinStep_ + im_ * cosStep_;
        re_ = re * decay_;
        im_ = im * decay_;
        return value;
    }

private:
    double cosStep_ = 1.0;
    double sinStep_ = 0.0;
    double decay_ = 1.0;
    double re_ = 0.0;
    double im_ = 0.0;
};

// The short scrape of the contact: white noise from a fixed-seed generator, softened by a one-pole
// low-pass filter, fading within a few milliseconds.
class NoiseBurst {
public:
    constexpr NoiseBurst(double amplitude, double timeConstantMs)
        : level_(amplitude), decay_(decayPerFrame(timeConstantMs)) {}

    constexpr double next() {
        // A linear congruential step that wraps modulo 2^32; the fixed seed gives the same noise
        // in every build.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits are below 2^24, so dividing by 2^23 and subtracting 1 spans [−1, 1).
        const double white = static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
        // Moves 35% of the way toward each new white sample.
        filtered_ += 0.35 * (white - filtered_);
        const double value = filtered_ * level_;
        level_ *= decay_;
        return value;
    }

private:
    std::uint32_t state_ = 0x5eed1234u;
    double filtered_ = 0.0;
    double level_ = 0.0;
    double decay_ = 1.0;
};

constexpr double edgeGain(std::size_t frame) {
    if (frame < kAttackFrames) {
        return static_cast<double>(frame) / kAttackFrames;
    }
    // Callers pass frame below kClickFrames, so this never wraps; the last 40 frames fall from
    // 39/40 to 0 on the final frame.
    const std::size_t framesLeft = kClickFrames - 1 - frame;
    if (framesLeft < kFadeFrames) {
        return static_cast<double>(framesLeft) / kFadeFrames;
    }
    return 1.0;
}

constexpr std::int16_t roundToSample(double value) {
    // Rounds halves away from zero before the cast truncates.
    return static_cast<std::int16_t>(value < 0.0 ? value - 0.5 : value + 0.5);
}

constexpr std::array<std::int16_t, kClickFrames> makeClick() {
    DecayingTone strike(2100.0, 0.5, 3.5);
    DecayingTone overtone(3300.0, 0.3, 2.0);
    DecayingTone body(650.0, 0.35, 11.0);
    NoiseBurst contact(0.25, 1.2);

    std::array<double, kClickFrames> wave{};
    double peak = 0.0;
    for (std::size_t frame = 0; frame < kClickFrames; ++frame) {
        const double mix = strike.next() + overtone.next() + body.next() + contact.next();
        wave[frame] = mix * edgeGain(frame);
        peak = std::max(peak, wave[frame] < 0.0 ? -wave[frame] : wave[frame]);
    }

    std::array<std::int16_t, kClickFrames> samples{};
    for (std::size_t frame = 0; frame < kClickFrames; ++frame) {
        // Scales by the measured peak, so the loudest frame lands on kClickPeak whatever the mix's
        // own level.
        samples[frame] = roundToSample(wave[frame] * kClickPeak / peak);
    }
    return samples;
}

constexpr std::array<std::int16_t, kClickFrames> kClickSamples = makeClick();

} // namespace

const Sound& clickSound() {
    // One static constant object, returned by reference to every caller.
    static constexpr Sound click{kClickSamples, kClickRate, 1};
    return click;
}

} // namespace toolkit
