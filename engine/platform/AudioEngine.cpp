// Music and effect state of the headless audio engine.
#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/base/Clock.h"

namespace eng {
namespace {

// Simulates playback as bookkeeping: starting a sound stores its state and appends to the history,
// and the clock decides when an effect is over. No timer runs; the methods that start, pause or
// query effects first sweep out the finished ones. Played time is split into a stored part and the
// stretch since the last resume, which pausing and resuming keep in step.
AudioEngine* sharedEngine = nullptr;

float clampVolume(float volume) {
    return std::min(1.0f, std::max(0.0f, volume));
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    if (sharedEngine == nullptr) {
        sharedEngine = new AudioEngine();
    }
    return *sharedEngine;
}

void AudioEngine::destroyInstance() {
    // References obtained from instance() dangle after this. The next instance() call builds a new
    // engine, whose effect ids start at 1 again.
    delete sharedEngine;
    sharedEngine = nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    history_.push_back({Start::Kind::Music, path, loop, musicVolume_, 0});
}

void AudioEngine::stopBackgroundMusic() {
    musicPath_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    // Without music the flag stays false, so "paused" implies that a music path is current.
    if (!musicPath_.empty()) {
        musicPaused_ = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !musicPath_.empty() && !musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    endFinishedEffects();
    if (path.empty()) {
        return 0;
    }
    Playing playing;
    playing.effect = {++lastEffectId_, path, loop, pitch, pan, clampVolume(gain), false};
    playing.resumedAt = Clock::monotonicSeconds();
    effects_.push_back(playing);
    // The volume is frozen at the start: effects volume 0.5 with gain 0.5 records 0.25, whatever
    // is set later.
    history_.push_back(
        {Start::Kind::Effect, path, loop, effectsVolume_ * playing.effect.gain, playing.effect.id});
    return playing.effect.id;
}

void AudioEngine::stopEffect(unsigned id) {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [id](const Playing& p) { return p.effect.id == id; }),
                   effects_.end());
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
}

void AudioEngine::pauseAllEffects() {
    endFinishedEffects();
    double now = Clock::monotonicSeconds();
    for (Playing& playing : effects_) {
        if (playing.effect.paused) {
            continue;
        }
        // Must come before the flag is set: for a paused effect playedSeconds() returns only the
        // stored part, and the stretch since the last resume would be lost.
        playing.playedBefore = playedSeconds(playing, now);
        playing.effect.paused = true;
    }
}

void AudioEngine::resumeAllEffects() {
    double now = Clock::monotonicSeconds();
    for (Playing& playing : effects_) {
        // Resetting resumedAt on a running effect would discard the time it has played since its
        // last resume.
        if (!playing.effect.paused) {
            continue;
        }
        playing.resumedAt = now;
        playing.effect.paused = false;
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
}

std::vector<AudioEngine::Effect> AudioEngine::activeEffects() const {
    endFinishedEffects();
    std::vector<Effect> result;
    for (const Playing& playing : effects_) {
        result.push_back(playing.effect);
    }
    return result;
}

bool AudioEngine::isEffectActive(unsigned id) const {
    endFinishedEffects();
    return std::any_of(effects_.begin(), effects_.end(),
                       [id](const Playing& p) { return p.effect.id == id; });
}

double AudioEngine::playedSeconds(const Playing& playing, double now) {
    if (playing.effect.paused) {
        return playing.playedBefore;
    }
    // An effect that played 0.4 s, was paused for 5 s and resumed 0.3 s ago gives 0.7.
    return playing.playedBefore + (now - playing.resumedAt);
}

void AudioEngine::endFinishedEffects() const {
    double now = Clock::monotonicSeconds();
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [now](const Playing& p) {
                                      // A paused effect's played time stands still, so it survives
                                      // sweeps however long the pause lasts.
                                      return !p.effect.loop &&
                                             playedSeconds(p, now) >= kEffectSeconds;
                                  }),
                   effects_.end());
}

}  // namespace eng
