// Music and effect state of the audio engine, mirrored into its backend.
#include "engine/platform/AudioEngine.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/platform/MixerAudioBackend.h"

namespace eng {
namespace {

// Keeps the music and effect state in the engine and repeats each change to the backend when one
// is attached, so the state advances the same way without sound. Starts also go through a bounded
// history. Effects have no end callback: their playing time is worked out from the clock, and
// expired ones are dropped when a method next sweeps the list. A backend attached later is given
// the current music from this state, but no effects.
AudioEngine* sharedEngine = nullptr;

// Out-of-range values land on the nearest bound: 1.5 gives 1 and -0.2 gives 0. The argument order
// also turns NaN into 0, since max() keeps its first argument when the comparison is false.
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
    // Deleting the engine also destroys its backend. References from instance() dangle afterwards,
    // and the next call builds a new engine whose effect ids start at 1 again.
    delete sharedEngine;
    sharedEngine = nullptr;
}

bool AudioEngine::openDevice() {
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open();
    if (mixer == nullptr) {
        return false;
    }
    // Reached only with an opened mixer, so a failed open leaves the current backend attached.
    setBackend(std::move(mixer));
    return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed here, before the new one gets its first call.
    backend_ = std::move(backend);
    if (backend_ == nullptr || musicPath_.empty()) {
        return;
    }
    backend_->playMusic(musicPath_, musicLoop_, musicVolume_);
    // playMusic() starts the stream running, so the pause has to follow it.
    if (musicPaused_) {
        backend_->pauseMusic();
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    musicPaused_ = false;
    record({Start::Kind::Music, path, loop, musicVolume_, 0});
    if (backend_ != nullptr) {
        backend_->playMusic(path, loop, musicVolume_);
    }
}

void AudioEngine::stopBackgroundMusic() {
    musicPath_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    if (backend_ != nullptr) {
        backend_->stopMusic();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (musicPath_.empty()) {
        return;
    }
    musicPaused_ = true;
    if (backend_ != nullptr) {
        backend_->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (backend_ != nullptr) {
        backend_->resumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return !musicPath_.empty() && !musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_ != nullptr) {
        backend_->setMusicVolume(musicVolume_);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    endFinishedEffects();
    if (path.empty()) {
        return 0;
    }
    Playing playing;
    // Incrementing first makes the first id 1 and leaves 0 to mean that nothing was started.
    playing.effect = {++lastEffectId_, path, loop, pitch, pan, clampVolume(gain), false};
    playing.resumedAt = Clock::monotonicSeconds();
    effects_.push_back(playing);
    // With effects volume 0.5 and gain 0.5 the backend gets 0.25. Pitch and pan stay in the state
    // and are not passed on.
    const float volume = effectsVolume_ * playing.effect.gain;
    record({Start::Kind::Effect, path, loop, volume, playing.effect.id});
    if (backend_ != nullptr) {
        backend_->playEffect(playing.effect.id, path, loop, volume);
    }
    return playing.effect.id;
}

void AudioEngine::stopEffect(unsigned id) {
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [id](const Playing& p) { return p.effect.id == id; }),
                   effects_.end());
    // Told even when the list no longer holds the id, because the sweep drops effects without
    // notifying the backend.
    if (backend_ != nullptr) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    effects_.clear();
    if (backend_ != nullptr) {
        backend_->stopAllEffects();
    }
}

void AudioEngine::pauseAllEffects() {
    endFinishedEffects();
    double now = Clock::monotonicSeconds();
    for (Playing& playing : effects_) {
        if (playing.effect.paused) {
            continue;
        }
        // Must run before the flag is set, since playedSeconds() ignores the clock for a paused
        // effect. Started at 10.0 and paused at 10.4, it stores 0.4; resumed at 15.0, the effect
        // ends at 15.6.
        playing.playedBefore = playedSeconds(playing, now);
        playing.effect.paused = true;
        if (backend_ != nullptr) {
            backend_->pauseEffect(playing.effect.id);
        }
    }
}

void AudioEngine::resumeAllEffects() {
    double now = Clock::monotonicSeconds();
    for (Playing& playing : effects_) {
        // Resetting resumedAt on a running effect would lose the time played since its last start.
        if (!playing.effect.paused) {
            continue;
        }
        playing.resumedAt = now;
        playing.effect.paused = false;
        if (backend_ != nullptr) {
            backend_->resumeEffect(playing.effect.id);
        }
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (backend_ == nullptr) {
        return;
    }
    for (const Playing& playing : effects_) {
        backend_->setEffectVolume(playing.effect.id, effectsVolume_ * playing.effect.gain);
    }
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

void AudioEngine::record(const Start& start) {
    // Equality is enough because entries are added only here, one at a time.
    if (history_.size() == kHistoryLimit) {
        history_.pop_front();
    }
    history_.push_back(start);
}

double AudioEngine::playedSeconds(const Playing& playing, double now) {
    if (playing.effect.paused) {
        return playing.playedBefore;
    }
    return playing.playedBefore + (now - playing.resumedAt);
}

// Looping effects never expire; others go once they reach exactly kEffectSeconds. Survivors keep
// their starting order.
void AudioEngine::endFinishedEffects() const {
    double now = Clock::monotonicSeconds();
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [now](const Playing& p) {
                                      return !p.effect.loop &&
                                             playedSeconds(p, now) >= kEffectSeconds;
                                  }),
                   effects_.end());
}

}  // namespace eng
