// Sound switches in the key-value store, playback through the engine's audio engine.
#include "common/manager/core/SoundManager.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"

namespace {

// Play requests pass a switch read from the key-value store, then set the engine's volume and
// start the sound. The store keeps the switches inverted, as "disabled" flags, so each getter and
// setter negates the value. No switch state is cached, so a change counts from the next play call
// on, while the stop functions act whatever the switches say.
const char* const kSoundDisabledKey = "is_sound_disabled";
const char* const kMusicDisabledKey = "is_music_disabled";
const float kEffectsVolume = 1.0f;
const float kMusicVolume = 0.2f;

}  // namespace

void SoundManager::playEffect(const char* file, bool loop) {
    // The switch is checked in the overload called here, so both forms are gated alike.
    playEffect(file, kEffectsVolume, loop);
}

void SoundManager::playEffect(const char* file, float volume, bool loop) {
    if (!isSoundEnabled())
        return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The volume is set before the effect starts, so that it begins at the right loudness, and
    // after the switch check, so that a muted call leaves the engine's volume alone.
    audio.setEffectsVolume(volume);
    audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playBackground(const char* file, bool loop) {
    if (!isBackgroundEnabled())
        return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.setBackgroundMusicVolume(kMusicVolume);
    audio.playBackgroundMusic(file, loop);
}

void SoundManager::stopEffects() {
    eng::AudioEngine::instance().stopAllEffects();
}

void SoundManager::stopBackground() {
    eng::AudioEngine::instance().stopBackgroundMusic();
}

bool SoundManager::isSoundEnabled() {
    return !eng::KeyValueStore::instance().getBool(kSoundDisabledKey);
}

void SoundManager::setSoundEnabled(bool enabled) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // Switching sound off, enabled = false, stores true.
    store.setBool(kSoundDisabledKey, !enabled);
    store.flush();
}

bool SoundManager::isBackgroundEnabled() {
    return !eng::KeyValueStore::instance().getBool(kMusicDisabledKey);
}

void SoundManager::setBackgroundEnabled(bool enabled) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setBool(kMusicDisabledKey, !enabled);
    store.flush();
}

bool SoundManager::isBackgroundPlaying() {
    return eng::AudioEngine::instance().isBackgroundMusicPlaying();
}
