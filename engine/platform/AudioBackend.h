// The sound output behind the audio engine: the calls through which its state is heard.
#pragma once

#include <string>

namespace eng {

// The audio engine keeps the state and calls these as that state changes; an output only makes
// it heard. Volumes are 0 to 1, already combined (effects volume times gain). Effects are known
// by the engine's ids; an id the output no longer plays (finished, never started because its file
// could not be read) is ignored. Main-thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // One music stream at a time: playing replaces the current one.
    virtual void playMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned id, const std::string& path, bool loop, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectVolume(unsigned id, float volume) = 0;
};

}  // namespace eng
