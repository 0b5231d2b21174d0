// Tones and noise added into a mono buffer, then scaled to 16-bit samples.
#include "assetgen/SoundMix.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Sums tones and noise into one buffer of doubles, then scales the sum to 16-bit samples. Both
// kinds of sound pass through over(), which turns an envelope's times into a range of samples, and
// take their loudness at each sample from gain(). The sum may exceed 1, because finish() divides
// by the loudest sample, so levels count only relative to each other within a mix. The hisses of a
// mix draw from one noise generator, so the order of adding them affects the samples.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeSeconds = 0.01;

// `phase` counts cycles, not radians. The triangle starts at its peak: 1 at phase 0, 0 at 0.25 and
// -1 at 0.5.
double wave(Wave shape, double phase) {
    const double angle = 2 * kPi * phase;
    switch (shape) {
        case Wave::Sine:
            return std::sin(angle);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(phase - std::floor(phase + 0.5));
        case Wave::Square:
            return std::sin(angle) + std::sin(3 * angle) / 3 + std::sin(5 * angle) / 5;
        case Wave::Saw:
            return std::sin(angle) + std::sin(2 * angle) / 2 + std::sin(3 * angle) / 3;
    }
    return 0;
}

// The value gliding exponentially from `from` to `to` (0: stays) over `length`, at t.
double glide(double from, double to, double t, double length) {
    // Equal times give equal ratios: halfway from 160 to 90 the value is 120, not 125.
    return to > 0 ? from * std::pow(to / from, t / length) : from;
}

}  // namespace

SoundMix::SoundMix(int sampleRate, double seconds, std::uint32_t seed)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0),
      noiseDice_(seed) {}

template <class Add>
void SoundMix::over(const Envelope& envelope, Add add) {
    const auto first = static_cast<std::size_t>(std::lround(envelope.start * sampleRate_));
    const auto count = static_cast<std::size_t>(std::lround(envelope.length * sampleRate_));
    // A sound that runs past the end of the mix is cut there, and one that starts beyond it adds
    // nothing.
    const std::size_t end = std::min(samples_.size(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        add(i, static_cast<double>(i - first) / sampleRate_);
    }
}

void SoundMix::add(const Note& note) {
    double phase = 0;
    const Envelope& envelope = note.envelope;
    over(envelope, [&](std::size_t i, double t) {
        samples_[i] += gain(envelope, t) * wave(note.wave, phase);
        // The phase is accumulated step by step, because computing it as frequency times t would
        // make it jump while the frequency glides.
        phase += glide(note.frequency, note.glideTo, t, envelope.length) / sampleRate_;
        phase -= std::floor(phase);
    });
}

void SoundMix::add(const Hiss& hiss) {
    double filtered = 0;
    const Envelope& envelope = hiss.envelope;
    over(envelope, [&](std::size_t i, double t) {
        const double cutoff = glide(hiss.cutoff, hiss.cutoffTo, t, envelope.length);
        // The share of the new noise value let through: about 0.76 for a 5000 Hz cutoff at 22050
        // Hz, about 0.13 for 500 Hz.
        filtered += (1 - std::exp(-2 * kPi * cutoff / sampleRate_)) * (noise() - filtered);
        samples_[i] += gain(envelope, t) * filtered;
    });
}

PcmClip SoundMix::finish(double peak) const {
    double loudest = 0;
    for (double sample : samples_) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent mix gets scale 0, which avoids dividing by zero.
    const double scale = loudest > 0 ? peak * 32767 / loudest : 0;
    PcmClip clip;
    clip.sampleRate = sampleRate_;
    clip.samples.reserve(samples_.size());
    for (double sample : samples_) {
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
    }
    return clip;
}

double SoundMix::gain(const Envelope& envelope, double t) const {
    double gain = envelope.level;
    if (envelope.attack > 0 && t < envelope.attack) {
        gain *= t / envelope.attack;
    }
    // The decay runs from t = 0, so it already lowers the level during the attack.
    if (envelope.decay > 0) {
        gain *= std::exp(-t / envelope.decay);
    }
    const double left = envelope.length - t;
    if (envelope.fadeOut && left < kFadeSeconds) {
        gain *= std::max(0.0, left / kFadeSeconds);
    }
    if (envelope.tremoloHz > 0) {
        gain *=
            1 - envelope.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * envelope.tremoloHz * t));
    }
    return gain;
}

double SoundMix::noise() {
    return noiseDice_.roll(-32768, 32767) / 32768.0;
}

}  // namespace assetgen
