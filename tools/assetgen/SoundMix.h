// A mono mixing buffer that generated sounds are built in: enveloped tones and filtered noise.
#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/Dice.h"
#include "assetgen/WavWriter.h"

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };  // square and saw with a few harmonics only

// What every sound shares: when it plays and how its loudness moves. The level rises over
// `attack`, then falls by e every `decay` seconds (0: holds) and, with `fadeOut`, reaches zero
// over the last 10 ms of `length`. A tremolo dips it by up to `tremoloDepth` (0 to 1) at
// `tremoloHz`, from full level at the start.
struct Envelope {
    double start = 0;
    double length = 0.1;
    double level = 1;
    double attack = 0.002;
    double decay = 0;
    bool fadeOut = true;
    double tremoloHz = 0;
    double tremoloDepth = 0;
};

// A tone gliding (exponentially) from `frequency` to `glideTo` (0: no glide).
struct Note {
    Envelope envelope;
    double frequency = 440;
    double glideTo = 0;
    Wave wave = Wave::Sine;
};

// White noise through a one-pole low-pass filter whose cutoff glides to `cutoffTo` (0: none).
struct Hiss {
    Envelope envelope;
    double cutoff = 4000;
    double cutoffTo = 0;
};

class SoundMix {
  public:
    // Silence of `seconds`; the seed makes the noise, so equal seeds give equal sounds.
    SoundMix(int sampleRate, double seconds, std::uint32_t seed);

    void add(const Note& note);
    void add(const Hiss& hiss);
    // The mix scaled so that its loudest sample is `peak` of full scale (0 to 1).
    PcmClip finish(double peak) const;

  private:
    double gain(const Envelope& envelope, double t) const;
    double noise();
    // Calls `add(index, t)` for each sample the envelope covers, t from its start.
    template <class Add>
    void over(const Envelope& envelope, Add add);

    int sampleRate_;
    std::vector<double> samples_;
    Dice noiseDice_;
};

}  // namespace assetgen
