// Every game sound, behind the player's sound and music switches.
#pragma once

// Effects play at volume 1.0 unless given one, music at 0.2. The switches only gate later play
// calls: switching off does not stop what already plays.
class SoundManager {
  public:
    static void playEffect(const char* file, bool loop);
    // The engine has one effects volume: this changes the volume of effects already playing too.
    static void playEffect(const char* file, float volume, bool loop);
    // Replaces any music playing.
    static void playBackground(const char* file, bool loop);
    static void stopEffects();
    // Stops the music, keeping its data loaded.
    static void stopBackground();

    static bool isSoundEnabled();
    static void setSoundEnabled(bool enabled);
    static bool isBackgroundEnabled();
    static void setBackgroundEnabled(bool enabled);
    static bool isBackgroundPlaying();
};
