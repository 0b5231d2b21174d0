// The generated sounds: each is WAV data that SDL decodes whatever its name ends in, mono and
// not silent; an effect lasts no longer than the audio engine records it as playing, and a
// sound the game loops joins its end to its start without a click.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "assetgen/Manifest.h"
#include "engine/platform/AudioEngine.h"
#include "support/AssetTree.h"

namespace {

using assetgen::Voice;

bool isEffect(const assetgen::Sound& sound) {
    return sound.voice != Voice::Tune && sound.voice != Voice::Waves;
}

bool loops(const assetgen::Sound& sound) {
    return sound.voice == Voice::Riffle || sound.voice == Voice::Hum ||
           sound.voice == Voice::Creak || sound.voice == Voice::Tune;
}

// The largest step from one sample to the next, counting the step from the last to the first.
int largestStep(const std::vector<std::int16_t>& samples, bool aroundTheEnd) {
    int largest = 0;
    for (std::size_t i = 1; i <= samples.size(); ++i) {
        if (i == samples.size() && !aroundTheEnd) {
            break;
        }
        const int step = samples[i % samples.size()] - samples[i - 1];
        largest = std::max(largest, std::abs(step));
    }
    return largest;
}

TEST(SoundAssets, EverySoundDecodesNoEffectOutlastsItsRecordedTimeAndLoopsJoin) {
    const assetgen::Manifest manifest =
        assetgen::loadManifest(testing_support::assetManifestPath());
    ASSERT_FALSE(manifest.sounds.empty());
    for (const assetgen::Sound& sound : manifest.sounds) {
        SCOPED_TRACE(sound.name);
        const std::string path =
            testing_support::assetRoot() + assetgen::assetPath(sound.folder, sound.name);
        SDL_AudioSpec layout;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &layout, &bytes, &length), nullptr) << SDL_GetError();
        const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(bytes, &SDL_FreeWAV);
        ASSERT_EQ(layout.format, AUDIO_S16LSB);
        EXPECT_EQ(layout.channels, 1);

        std::vector<std::int16_t> samples(length / 2);
        std::memcpy(samples.data(), bytes, samples.size() * 2);
        int peak = 0;
        for (const std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_GT(peak, 1000);
        const double seconds = static_cast<double>(samples.size()) / layout.freq;
        if (isEffect(sound)) {
            EXPECT_LE(seconds, eng::AudioEngine::kEffectSeconds);
        }
        if (loops(sound)) {
            EXPECT_LE(largestStep(samples, true), largestStep(samples, false));
        }
    }
}

}  // namespace
