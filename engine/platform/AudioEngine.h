// The audio engine: one music channel and any number of effects, kept as plain state and heard
// through a backend when one is attached.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace eng {

// The engine keeps what plays so that tests and the host can see it, with or without a backend.
// Headless (no backend, the default) nothing is heard and no file is read. Music plays until it is
// stopped or replaced. An effect that does not loop ends by itself after kEffectSeconds of
// playing time on eng::Clock (paused time does not count), checked lazily whenever effects are
// started, paused or looked at; the packaged effects are no longer than that. Main-thread only.
class AudioEngine {
  public:
    static constexpr double kEffectSeconds = 1.0;
    // The history keeps this many of the latest starts.
    static constexpr std::size_t kHistoryLimit = 256;

    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool paused = false;
    };

    // One start of music or of an effect, with the volume in force at that moment.
    struct Start {
        enum class Kind { Music, Effect };
        Kind kind = Kind::Effect;
        std::string path;
        bool loop = false;
        float volume = 1.0f;    // music volume, or effects volume times the effect's gain
        unsigned effectId = 0;  // 0 for music
    };

    static AudioEngine& instance();
    // Forgets all state, history included, and closes the backend.
    static void destroyInstance();

    // Opens the default audio device through SDL's mixer and plays through it from now on.
    // False, with one log line, when there is none; the engine then stays headless.
    bool openDevice();
    // Plays through `backend` from now on (null: headless again, closing the current one). Music
    // that is current carries on in the new backend, paused if it is paused; effects already
    // started are not heard there.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    bool hasBackend() const { return backend_ != nullptr; }

    // Replaces any music with `path`, playing and not paused.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; afterwards no music path is current. Does nothing without music.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while music is current and not paused.
    bool isBackgroundMusicPlaying() const;
    // The current music's path, or "" when none.
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // Clamped to 0 to 1; 1 at start.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Starts an effect and returns its id (ids start at 1 and are never reused); 0 for an
    // empty path, which plays nothing. `gain` is clamped to 0 to 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Pauses every active effect; resumeAllEffects() resumes every paused one.
    void pauseAllEffects();
    void resumeAllEffects();
    // One volume shared by every effect, playing ones included; clamped to 0 to 1; 1 at start.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The effects still playing or paused, in the order started.
    std::vector<Effect> activeEffects() const;
    bool isEffectActive(unsigned id) const;
    // The latest starts (at most kHistoryLimit) since the engine was made or the history
    // cleared, oldest first.
    const std::deque<Start>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

  private:
    struct Playing {
        Effect effect;
        double playedBefore = 0;  // seconds played before the last resume
        double resumedAt = 0;     // clock time of the last start or resume
    };

    AudioEngine() = default;
    // Drops the non-looping effects whose time is up.
    void endFinishedEffects() const;
    static double playedSeconds(const Playing& playing, double now);
    void record(const Start& start);

    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
    // Mutable: effects end lazily, also while the engine is only being asked.
    mutable std::vector<Playing> effects_;
    std::deque<Start> history_;
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
