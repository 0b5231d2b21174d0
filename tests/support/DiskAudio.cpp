// SDL's disk audio driver under the audio engine, and the samples it wrote.
#include "support/DiskAudio.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/MixerAudioBackend.h"

namespace testing_support {

// Samples are interleaved, left and right, so frame i sits at 2i and 2i + 1: frames 1 up to 3 are
// samples 2 to 5. An empty range gives 0.
int HeardSound::peak(std::uint64_t first, std::uint64_t end) const {
    end = std::min(end, frames());
    int loudest = 0;
    for (std::uint64_t i = 2 * first; i < 2 * end; ++i) {
        // Widened to int first because the magnitude of -32768 does not fit in 16 bits; the peak
        // can therefore be 32768.
        loudest = std::max(loudest, std::abs(static_cast<int>(samples_[i])));
    }
    return loudest;
}

// SDL reads these variables when it opens its audio, so this object must exist before attach() is
// called.
DiskAudio::DiskAudio() : file_(folder_.file("heard.raw")) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a buffer: fast, yet no flood of silence
}

DiskAudio::~DiskAudio() {
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
}

bool DiskAudio::attach() {
    std::unique_ptr<eng::MixerAudioBackend> backend = eng::MixerAudioBackend::open();
    // The plain pointer is taken before ownership moves to the engine, and is good only while the
    // engine keeps this backend.
    backend_ = backend.get();
    if (backend_ != nullptr) {
        eng::AudioEngine::instance().setBackend(std::move(backend));
    }
    return backend_ != nullptr;
}

std::uint64_t DiskAudio::mixed() const {
    return backend_ != nullptr ? backend_->framesMixed() : 0;
}

// With 5000 frames mixed before the call, 5200 after it and a buffer of 1024, `before` is 5000 and
// `from` is 6224. Frames between the two may hold either sound, so tests should not judge them.
DiskAudio::Change DiskAudio::change(const std::function<void()>& change) const {
    Change heard;
    heard.before = mixed();
    change();
    // A buffer the device was mixing meanwhile may have half of each; the next has the change.
    heard.from = mixed() + eng::MixerAudioBackend::kFramesPerBuffer;
    return heard;
}

std::uint64_t DiskAudio::framesIn(double seconds) {
    // Rounds to the nearest frame, so a product that falls just under a whole number does not lose
    // one.
    return static_cast<std::uint64_t>(std::lround(seconds * eng::MixerAudioBackend::kSampleRate));
}

bool DiskAudio::waitUntilMixed(std::uint64_t frames) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (mixed() < frames) {
        // Without a backend the count stays 0 and no waiting would help, so this gives up at once.
        if (backend_ == nullptr || std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool DiskAudio::waitFor(double seconds) const {
    // The target is fixed from the count at the call, so frames taken earlier do not shorten the
    // wait.
    return waitUntilMixed(mixed() + framesIn(seconds));
}

HeardSound DiskAudio::finish() {
    // The backend is dropped before the file is read, so that the device has finished writing. The
    // engine owned it, so the pointer is cleared too.
    eng::AudioEngine::instance().setBackend(nullptr);
    backend_ = nullptr;
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes make a sample, and an odd last byte is dropped. The bytes are copied unchanged, so
    // they are taken to be in the machine's own byte order.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return HeardSound(std::move(samples));
}

}  // namespace testing_support
