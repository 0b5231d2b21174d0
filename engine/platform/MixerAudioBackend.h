// The audio engine's backend on an audio device, through SDL2 and its mixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Effects are decoded whole the first time their file is played and kept until the backend
// closes; music streams from its file, and the last music stays loaded while stopped. Files are
// found through the engine's search paths and known by their content (WAV, or what else the
// mixer decodes), whatever their names end in. A file that is missing or cannot be decoded is
// logged once and never plays. The device is asked for stereo 16-bit at kSampleRate; the mixer
// converts what it plays. One backend at a time; main-thread only.
class MixerAudioBackend : public AudioBackend {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kFramesPerBuffer = 1024;  // about 23 ms
    static constexpr int kEffectChannels = 16;

    // Opens the device SDL chooses (SDL_AUDIODRIVER picks the driver); null, with one log line,
    // when none can be opened.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(const std::string& path, bool loop, float volume) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    // With every channel busy the effect is dropped, with one log line.
    void playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectVolume(unsigned id, float volume) override;

    // Frames the device has been given since it opened: where the next sound lands.
    std::uint64_t framesMixed() const;

  private:
    MixerAudioBackend() = default;
    static void countMixed(void* backend, std::uint8_t* stream, int bytes);
    // The decoded effect, or null when its file cannot be played.
    Mix_Chunk* chunkFor(const std::string& path);
    // The channel now playing effect `id`, or -1.
    int channelOf(unsigned id) const;
    int freeChannel() const;
    // The file's full path; "" (logged once per path) when it cannot be found or was refused.
    std::string locate(const std::string& path);
    void refuse(const std::string& path, const char* why);
    void releaseMusic();

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> refused_;
    std::vector<unsigned> channelEffect_ = std::vector<unsigned>(kEffectChannels, 0);
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::atomic<std::uint64_t> bytesMixed_{0};  // counted on the device's thread
    int bytesPerFrame_ = kChannels * 2;         // as opened
    bool deviceOpen_ = false;
};

}  // namespace eng
