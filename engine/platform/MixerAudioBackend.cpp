// Music and effects on the audio device through SDL_mixer, with decoded effects cached.
#include "engine/platform/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

// Plays one music stream and up to sixteen effects at a time through SDL_mixer. Paths go through
// locate(), which stops early at those already refused; decoded effects then stay in a cache until
// the destructor frees them, while only one music is held. Callers name a running effect by their
// own id, which is matched to a mixer channel by a table whose entries count only while that
// channel plays. The device's thread shares just the atomic byte count with the rest.
int mixerVolume(float volume) {
    // Scales 0..1 to the mixer's 0..128 and rounds to nearest: 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The mixer's play counts: -1 repeats (for as long as anyone listens), 0 and 1 play once.
int effectLoops(bool loop) {
    return loop ? -1 : 0;
}

int musicLoops(bool loop) {
    // Mix_PlayMusic counts whole plays, while Mix_PlayChannel counts repeats after the first,
    // hence 1 here and 0 for effects.
    return loop ? -1 : 1;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s); sound stays silent", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Counting before the device starts, so that the count is the device's whole output.
    Mix_SetPostMix(&MixerAudioBackend::countMixed, backend.get());
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kChannels, kFramesPerBuffer) != 0) {
        log("AudioEngine: cannot open the audio device (%s); sound stays silent", Mix_GetError());
        // With deviceOpen_ still false the destructor does nothing, so this path undoes the setup
        // itself; the hook must go before the backend it points to is destroyed.
        Mix_SetPostMix(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->deviceOpen_ = true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        // The device may open in another form than asked for. Stereo 16-bit gives 2 * 16 / 8 = 4
        // bytes; if the query fails, the default from the header stays.
        backend->bytesPerFrame_ = channels * SDL_AUDIO_BITSIZE(format) / 8;
    }
    Mix_AllocateChannels(kEffectChannels);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!deviceOpen_) {
        return;
    }
    // The hook goes first, so that the device's thread no longer reaches this object. Channels
    // stop before their chunks are freed, and everything is freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    releaseMusic();
    for (const auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::countMixed(void* backend, std::uint8_t*, int bytes) {
    static_cast<MixerAudioBackend*>(backend)->bytesMixed_ += static_cast<std::uint64_t>(bytes);
}

std::uint64_t MixerAudioBackend::framesMixed() const {
    // At 4 bytes a frame, 8192 bytes mixed make 2048 frames.
    return bytesMixed_.load() / static_cast<std::uint64_t>(bytesPerFrame_);
}

void MixerAudioBackend::playMusic(const std::string& path, bool loop, float volume) {
    // The music already loaded starts again without being read again. For another path the old
    // music is released first, so a failed load leaves silence rather than the previous tune.
    if (music_ == nullptr || path != musicPath_) {
        releaseMusic();
        const std::string file = locate(path);
        if (file.empty()) {
            return;
        }
        // The final 1 hands the SDL_RWops to the mixer, which closes it.
        music_ = Mix_LoadMUS_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (music_ == nullptr) {
            refuse(path, Mix_GetError());
            return;
        }
        musicPath_ = path;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(music_, musicLoops(loop)) != 0) {
        log("AudioEngine: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
    }
    Mix_ResumeMusic();  // a paused stream stays paused across a new start otherwise
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        log("AudioEngine: every channel is busy; \"%s\" is not played", path.c_str());
        return;
    }
    // The volume first: the device must not hear the start at the channel's last volume.
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, effectLoops(loop)) < 0) {
        log("AudioEngine: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
        return;
    }
    // Recorded only once the effect has started; it replaces the id of whichever effect used this
    // channel before.
    channelEffect_[static_cast<std::size_t>(channel)] = id;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioBackend::stopAllEffects() {
    // -1 means every channel; music is not on a channel and plays on.
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerAudioBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudioBackend::setEffectVolume(unsigned id, float volume) {
    const int channel = channelOf(id);
    if (channel >= 0) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    const auto cached = chunks_.find(path);
    if (cached != chunks_.end()) {
        return cached->second;
    }
    const std::string file = locate(path);
    if (file.empty()) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        refuse(path, Mix_GetError());
        return nullptr;
    }
    // Keyed by the caller's path, so a repeat skips the file search too. Failures are never cached
    // here; refused_ keeps them.
    chunks_.emplace(path, chunk);
    return chunk;
}

int MixerAudioBackend::channelOf(unsigned id) const {
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        // An id outlives its effect in the table, so the channel must also be in use. Mix_Playing
        // counts a paused channel as playing, which lets resumeEffect() find it and keeps
        // freeChannel() from giving it away.
        if (channelEffect_[static_cast<std::size_t>(channel)] == id && Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

int MixerAudioBackend::freeChannel() const {
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (!Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

std::string MixerAudioBackend::locate(const std::string& path) {
    if (refused_.count(path) != 0) {
        return "";
    }
    const std::string file = Files::instance().fullPathForFilename(path);  // logs a miss
    if (file.empty()) {
        refused_.insert(path);
    }
    return file;
}

void MixerAudioBackend::refuse(const std::string& path, const char* why) {
    log("AudioEngine: cannot decode \"%s\" (%s); it stays silent", path.c_str(), why);
    // From now on locate() answers "" for this path, so neither the decoding nor its log line is
    // repeated.
    refused_.insert(path);
}

void MixerAudioBackend::releaseMusic() {
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);  // halts it first
        music_ = nullptr;
        // Cleared along with the pointer, so that musicPath_ names a file only while music_ is
        // loaded.
        musicPath_.clear();
    }
}

}  // namespace eng
