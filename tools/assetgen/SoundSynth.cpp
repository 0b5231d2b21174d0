// The voices of the generated sounds: short effects at 22050 Hz, music at 11025 Hz.
#include "assetgen/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Dice.h"
#include "assetgen/SoundMix.h"

namespace assetgen {
namespace {

// Turns a manifest sound into samples: synthesize() seeds from the sound's name and picks the
// function for its voice, which fills a SoundMix with notes and hisses and returns the finished
// clip. Levels inside a voice only balance its parts, since finish() sets the final loudness from
// the peak constants. Only the tune reads more of the sound than its name and voice. Voices
// without hisses or dice, such as the fanfare and the hum, come out the same for every seed.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 11025;
constexpr double kEffectPeak = 0.7;
constexpr double kMusicPeak = 0.6;

// Leaves the fade-out on and the tremolo off; voices that need otherwise change the returned
// envelope before using it.
Envelope envelope(double start, double length, double level, double attack, double decay) {
    Envelope e;
    e.start = start;
    e.length = length;
    e.level = level;
    e.attack = attack;
    e.decay = decay;
    return e;
}

Note note(const Envelope& e, double frequency, Wave wave = Wave::Sine, double glideTo = 0) {
    return Note{e, frequency, glideTo, wave};
}

Hiss hiss(const Envelope& e, double cutoff, double cutoffTo = 0) {
    return Hiss{e, cutoff, cutoffTo};
}

// Twelve steps double the frequency: 220 Hz moved by -6 steps is about 155.6 Hz.
double semitones(double frequency, int steps) {
    return frequency * std::pow(2.0, steps / 12.0);
}

PcmClip click(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.045, seed);
    mix.add(hiss(envelope(0, 0.03, 1.0, 0.0005, 0.004), 5000));
    mix.add(note(envelope(0, 0.03, 0.5, 0.0005, 0.006), 2000));
    return mix.finish(kEffectPeak);
}

// Adds into the caller's mix, so that the chime can ring over the same knock the thud makes alone.
void addThud(SoundMix& mix) {
    mix.add(note(envelope(0, 0.14, 1.0, 0.002, 0.03), 160, Wave::Sine, 90));
    mix.add(hiss(envelope(0, 0.06, 0.6, 0.001, 0.012), 1500));
}

PcmClip thud(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.15, seed);
    addThud(mix);
    return mix.finish(kEffectPeak);
}

PcmClip chime(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.45, seed);
    addThud(mix);
    mix.add(note(envelope(0.02, 0.42, 0.5, 0.003, 0.12), 1320));
    mix.add(note(envelope(0.02, 0.42, 0.3, 0.003, 0.09), 1980));
    return mix.finish(kEffectPeak);
}

PcmClip deal(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.4, seed);
    for (int card = 0; card < 3; ++card) {
        // Each burst lasts exactly as long as the spacing between starts, so they follow at 0, 0.1
        // and 0.2 s without overlapping; the last 0.1 s of the mix stays silent.
        mix.add(hiss(envelope(card * 0.1, 0.1, 1.0, 0.01, 0.025), 2500, 4500));
    }
    return mix.finish(kEffectPeak);
}

// Cards falling one by one, loudness varying: one second that loops.
PcmClip riffle(std::uint32_t seed) {
    constexpr int kCards = 20;
    SoundMix mix(kEffectRate, 1.0, seed);
    // A generator apart from the mix's own, so drawing the loudness of a card does not shift the
    // noise sequence.
    Dice dice(seed);
    for (int card = 0; card < kCards; ++card) {
        const double level = dice.roll(50, 100) / 100.0;
        // Twenty slots of 0.05 s fill the second exactly. Each rises from zero and fades back to
        // it, so the loop's seam falls between two cards.
        mix.add(hiss(envelope(card * (1.0 / kCards), 1.0 / kCards, level, 0.001, 0.007), 3500));
    }
    return mix.finish(kEffectPeak);
}

PcmClip swoosh(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.5, seed);
    // The decay works during the 0.2 s attack too, so the envelope peaks at about 0.15 s, before
    // the attack is over.
    mix.add(hiss(envelope(0, 0.5, 1.0, 0.2, 0.15), 500, 4000));
    return mix.finish(kEffectPeak);
}

// Notes in a row, each `step` seconds after the last, the final one ringing longer.
PcmClip phrase(const std::vector<double>& frequencies, double step, double seconds,
               std::uint32_t seed) {
    SoundMix mix(kEffectRate, seconds, seed);
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const bool last = i + 1 == frequencies.size();
        const double start = static_cast<double>(i) * step;
        // The last note takes all the time left: the fanfare's fourth starts at 0.42 s and rings
        // for 0.48 s. `seconds` must therefore exceed the start of the last note.
        const double length = last ? seconds - start : step;
        const double decay = last ? 0.25 : step;
        mix.add(note(envelope(start, length, 1.0, 0.008, decay), frequencies[i], Wave::Triangle));
        // A quieter sine an octave below gives each note body.
        mix.add(note(envelope(start, length, 0.4, 0.008, decay), frequencies[i] / 2));
    }
    return mix.finish(kEffectPeak);
}

PcmClip fanfare(std::uint32_t seed) {
    return phrase({523.25, 659.25, 783.99, 1046.5}, 0.14, 0.9, seed);  // C E G C
}

PcmClip lament(std::uint32_t seed) {
    return phrase({392.0, 311.13, 261.63}, 0.25, 0.95, seed);  // G E flat C
}

// A tone of whole cycles with a tremolo of whole cycles: one second that loops.
PcmClip hum(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 1.0, seed);
    for (const double frequency : {220.0, 330.0}) {
        Envelope e = envelope(0, 1.0, frequency < 300 ? 1.0 : 0.5, 0, 0);
        // A fade would leave a dip at every repeat. Without it the ends meet only because 220, 330
        // and the 4 Hz tremolo all complete whole cycles in one second; keep them whole numbers
        // when changing them.
        e.fadeOut = false;
        e.tremoloHz = 4;
        e.tremoloDepth = 0.6;
        mix.add(note(e, frequency));
    }
    return mix.finish(kEffectPeak * 0.6);
}

// Two creaks of a rasping tone, quiet at both ends: one second that loops.
PcmClip creak(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 1.0, seed);
    const double starts[] = {0.05, 0.55};
    const double pitches[] = {95, 120};
    for (int i = 0; i < 2; ++i) {
        // The creaks cover 0.05 to 0.43 s and 0.55 to 0.93 s, leaving silence between them and
        // around the loop's seam.
        Envelope e = envelope(starts[i], 0.38, 1.0, 0.08, 0);
        e.tremoloHz = 38;
        // The rasp comes from this fast, deep tremolo, which drops the level to a tenth 38 times a
        // second.
        e.tremoloDepth = 0.9;
        mix.add(note(e, pitches[i], Wave::Saw, pitches[i] * 1.4));
    }
    return mix.finish(kEffectPeak);
}

PcmClip coins(std::uint32_t seed) {
    SoundMix mix(kEffectRate, 0.5, seed);
    mix.add(note(envelope(0, 0.08, 0.8, 0.002, 0.06), 987.77, Wave::Square));      // B
    mix.add(note(envelope(0.08, 0.42, 1.0, 0.002, 0.12), 1318.51, Wave::Square));  // E
    return mix.finish(kEffectPeak);
}

// Sea noise swelling twice, quiet again at the end.
PcmClip waves(std::uint32_t seed) {
    constexpr double kSeconds = 2.6;
    SoundMix mix(kMusicRate, kSeconds, seed);
    Envelope e = envelope(0, kSeconds, 1.0, 0.3, 0);
    // One and a half tremolo cycles over the clip: full level at the start, held down there by the
    // attack, lowest at about 0.87 s, full again at 1.73 s and lowest at the end.
    e.tremoloHz = 1.5 / kSeconds;
    e.tremoloDepth = 0.8;
    mix.add(hiss(e, 500, 900));
    return mix.finish(kMusicPeak);
}

// Semitones above the root, ascending from 0 within one octave. The lists are static, so the
// returned reference stays valid.
const std::vector<int>& intervalsOf(Scale scale) {
    static const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    static const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
    static const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10};
    static const std::vector<int> pentatonic = {0, 2, 4, 7, 9};
    static const std::vector<int> japanese = {0, 1, 5, 7, 8};
    static const std::vector<int> raga = {0, 1, 4, 5, 7, 8, 11};
    switch (scale) {
        case Scale::Major:
            return major;
        case Scale::Minor:
            return minor;
        case Scale::Dorian:
            return dorian;
        case Scale::Pentatonic:
            return pentatonic;
        case Scale::Japanese:
            return japanese;
        case Scale::Raga:
            return raga;
    }
    return major;
}

// The frequency of a scale degree (0 the root; negative below it).
double degreeFrequency(double root, const std::vector<int>& intervals, int degree) {
    const int size = static_cast<int>(intervals.size());
    // Rounds down for negative degrees too, where plain division would round towards zero and
    // leave a negative index. In a seven-note scale, degree -1 gives octave -1 and index 6; in
    // major that is -12 + 11, one semitone below the root.
    const int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
    const int index = degree - octave * size;
    return semitones(root, octave * 12 + intervals[static_cast<std::size_t>(index)]);
}

// Eight beats of melody over a root and a fifth, with a soft tick on each beat. Every note ends
// within its beats, so the loop joins without a click.
PcmClip tune(const Sound& sound, std::uint32_t seed) {
    constexpr int kBeats = 8;
    // Beats last 0.3 to 0.375 s, so a tune runs 2.4 to 3 s.
    const double beat = 0.3 + 0.025 * (sound.number % 4);
    // As 7 and 12 share no factor, twelve sounds numbered in a row get twelve different roots,
    // from 6 semitones below 220 Hz to 5 above.
    const double root = semitones(220.0, (sound.number * 7) % 12 - 6);
    const std::vector<int>& intervals = intervalsOf(sound.scale);
    // The position of the note 7 semitones up, which every scale above has: index 3 in the
    // five-note ones, 4 in the seven-note ones. A new scale must keep to this.
    const int fifth = intervals.size() == 5 ? 3 : 4;
    SoundMix mix(kMusicRate, kBeats * beat, seed);
    Dice dice(seed);
    int degree = 0;
    for (int i = 0; i < kBeats; ++i) {
        // The melody wanders by at most two degrees a beat, held between -2 and 9, and comes home
        // to the root on the last beat so that the repeat follows naturally.
        degree = i == kBeats - 1 ? 0 : std::max(-2, std::min(9, degree + dice.roll(-2, 2)));
        mix.add(note(envelope(i * beat, beat, 1.0, 0.01, beat * 0.9),
                     2 * degreeFrequency(root, intervals, degree), Wave::Triangle));
        mix.add(hiss(envelope(i * beat, 0.04, i % 4 == 0 ? 0.5 : 0.25, 0.001, 0.01), 3000));
    }
    for (int half = 0; half < 2; ++half) {
        // The root for the first four beats and the fifth for the other four, an octave below the
        // scale's root position and two below the melody's.
        const double bass = degreeFrequency(root, intervals, half == 0 ? 0 : fifth) / 2;
        mix.add(note(envelope(half * 4 * beat, 4 * beat, 0.6, 0.02, 4 * beat), bass, Wave::Saw));
    }
    return mix.finish(kMusicPeak);
}

}  // namespace

PcmClip synthesize(const Sound& sound) {
    const std::uint32_t seed = hashOf(sound.name);
    switch (sound.voice) {
        case Voice::Click:
            return click(seed);
        case Voice::Thud:
            return thud(seed);
        case Voice::Chime:
            return chime(seed);
        case Voice::Deal:
            return deal(seed);
        case Voice::Riffle:
            return riffle(seed);
        case Voice::Swoosh:
            return swoosh(seed);
        case Voice::Fanfare:
            return fanfare(seed);
        case Voice::Lament:
            return lament(seed);
        case Voice::Hum:
            return hum(seed);
        case Voice::Creak:
            return creak(seed);
        case Voice::Coins:
            return coins(seed);
        case Voice::Waves:
            return waves(seed);
        case Voice::Tune:
            return tune(sound, seed);
    }
    // Reached only by a value outside the cases above.
    return click(seed);
}

}  // namespace assetgen
