// The audio engine heard through SDL's file-writing audio driver: what the device was given,
// read back as samples, so tests can tell sound from silence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/MixerAudioBackend.h"
#include "support/TempDir.h"

namespace testing_support {

// The device's output: 16-bit stereo frames in the order the device took them.
class HeardSound {
  public:
    explicit HeardSound(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}

    std::uint64_t frames() const { return samples_.size() / 2; }
    // The loudest sample of the frames from `first` up to `end` (clipped to what was heard), 0
    // for silence.
    int peak(std::uint64_t first, std::uint64_t end) const;
    int peak() const { return peak(0, frames()); }

  private:
    std::vector<std::int16_t> samples_;
};

// While it lives, SDL's audio goes to a raw file of its own (SDL_AUDIODRIVER=disk, paced about
// twenty times faster than real time). Use one at a time, with the audio engine's instance, and
// close the device (finish(), or destroying the audio engine) before this goes.
class DiskAudio {
  public:
    // Where a change to what plays is heard: the device had the old sound before `before` and
    // has the new one from `from` on.
    struct Change {
        std::uint64_t before = 0;
        std::uint64_t from = 0;
    };

    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Opens the mixer backend on the file and gives it to the audio engine; false when it
    // cannot be opened.
    bool attach();
    // Frames the device has taken so far.
    std::uint64_t mixed() const;
    // Runs `change` (calls of the audio engine) and tells where it is heard.
    Change change(const std::function<void()>& change) const;
    // Frames in `seconds` of sound.
    static std::uint64_t framesIn(double seconds);
    // Waits until the device has taken `frames` in all (a minute at most); false if it has not.
    bool waitUntilMixed(std::uint64_t frames) const;
    // Waits for `seconds` more of sound than has been taken so far; false if it does not come.
    bool waitFor(double seconds) const;
    // Closes the device, leaving the audio engine headless, and reads what it was given.
    HeardSound finish();

  private:
    TempDir folder_;
    std::string file_;
    eng::MixerAudioBackend* backend_ = nullptr;  // owned by the audio engine
};

}  // namespace testing_support
