// The headless audio engine's music and effect state on the virtual clock.
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

namespace {

using eng::AudioEngine;

// Drives the engine's shared audio object through music, volume and effect calls, and checks the
// state it reports back. Each test runs on a virtual clock, so time moves only when the test
// advances it and effect lengths can be checked without waiting. The object is fetched when the
// fixture is built and destroyed after the test, so volumes, running effects and history don't
// leak into the next one.
class AudioEngineTest : public ::testing::Test {
  protected:
    // The LL suffix makes the product 64-bit: 1.7 quadrillion would overflow a 32-bit int.
    void SetUp() override { eng::Clock::useVirtual(1700000000LL * 1000000); }
    // The instance goes first, while the virtual clock is still in place; the real clock comes
    // back for tests outside this fixture.
    void TearDown() override {
        AudioEngine::destroyInstance();
        eng::Clock::useReal();
    }

    // Initialized while the fixture is constructed, so before SetUp runs. The reference must not
    // be used after TearDown has destroyed the instance.
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("menu.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicPath(), "menu.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());

    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    eng::Clock::advance(600);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // music has no length headless

    // Starting a second track without stopping the first replaces both the path and the loop flag.
    audio.playBackgroundMusic("game.mp3", false);
    EXPECT_EQ(audio.getBackgroundMusicPath(), "game.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicPath(), "");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPaused());  // nothing to pause
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    // Each pair is the volume set and the volume expected back: 0.2 passes through, 1.5 drops to 1
    // and -0.5 rises to 0.
    const float cases[][2] = {{0.2f, 0.2f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        audio.setBackgroundMusicVolume(c[0]);
        audio.setEffectsVolume(c[0]);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c[1]);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c[1]);
    }
}

TEST_F(AudioEngineTest, EffectsAreListedUntilStopped) {
    unsigned click = audio.playEffect("click.mp4", false, 1.0f, 0.0f, 0.5f);
    unsigned waves = audio.playEffect("waves.mp4", true);
    unsigned coins = audio.playEffect("coins.mp4");
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, waves);
    // An empty path starts nothing and gives id 0, which is why the list below holds three effects
    // and not four.
    EXPECT_EQ(audio.playEffect(""), 0u);

    std::vector<AudioEngine::Effect> active = audio.activeEffects();
    // A fatal check, because the lines below index into the vector.
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active[0].id, click);
    EXPECT_EQ(active[0].path, "click.mp4");
    // The gain is the last argument given to playEffect for the click.
    EXPECT_FLOAT_EQ(active[0].gain, 0.5f);
    EXPECT_EQ(active[1].path, "waves.mp4");
    EXPECT_TRUE(active[1].loop);

    audio.stopEffect(click);
    EXPECT_FALSE(audio.isEffectActive(click));
    EXPECT_TRUE(audio.isEffectActive(coins));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.activeEffects().empty());
}

TEST_F(AudioEngineTest, ANonLoopingEffectEndsByItselfAndALoopingOneDoesNot) {
    unsigned once = audio.playEffect("click.mp4", false);
    unsigned looping = audio.playEffect("waves.mp4", true);
    // The effect is checked on both sides of its end: at 0.9 of its length it still runs, and
    // after 0.2 more, at 1.1, it is over.
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.9);
    EXPECT_TRUE(audio.isEffectActive(once));
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.2);
    EXPECT_FALSE(audio.isEffectActive(once));
    eng::Clock::advance(3600);
    EXPECT_TRUE(audio.isEffectActive(looping));
}

TEST_F(AudioEngineTest, PausingAllEffectsStopsTheirTime) {
    unsigned once = audio.playEffect("click.mp4", false);
    unsigned looping = audio.playEffect("waves.mp4", true);
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.5);
    audio.pauseAllEffects();
    for (const AudioEngine::Effect& effect : audio.activeEffects()) {
        EXPECT_TRUE(effect.paused);
    }

    // Far longer than the effect has left, yet it must survive, because paused time doesn't count.
    // Played time stays at 0.5 of its length, reaches 0.9 after the resume and passes the end at
    // 1.1.
    eng::Clock::advance(60);  // in the background
    EXPECT_TRUE(audio.isEffectActive(once));
    audio.resumeAllEffects();
    for (const AudioEngine::Effect& effect : audio.activeEffects()) {
        EXPECT_FALSE(effect.paused);
    }
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.4);
    EXPECT_TRUE(audio.isEffectActive(once));
    eng::Clock::advance(AudioEngine::kEffectSeconds * 0.2);
    EXPECT_FALSE(audio.isEffectActive(once));
    EXPECT_TRUE(audio.isEffectActive(looping));
}

TEST_F(AudioEngineTest, HistoryKeepsEveryStartWithItsVolume) {
    audio.setBackgroundMusicVolume(0.2f);
    audio.playBackgroundMusic("map.mp3", true);
    audio.setEffectsVolume(0.3f);
    unsigned loading = audio.playEffect("loading.mp4", true);
    audio.setEffectsVolume(1.0f);  // the shared volume: the loading sound is louder now
    unsigned click = audio.playEffect("click.mp4", false, 1.0f, 0.0f, 0.5f);
    // Stopping effects empties the active list but leaves the history alone.
    audio.stopAllEffects();

    const std::vector<AudioEngine::Start>& history = audio.history();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].kind, AudioEngine::Start::Kind::Music);
    EXPECT_EQ(history[0].path, "map.mp3");
    EXPECT_FLOAT_EQ(history[0].volume, 0.2f);
    EXPECT_EQ(history[1].effectId, loading);
    EXPECT_TRUE(history[1].loop);
    // The volume is fixed at the moment of the start: raising the shared volume to 1.0 afterwards
    // doesn't alter the recorded 0.3.
    EXPECT_FLOAT_EQ(history[1].volume, 0.3f);
    EXPECT_EQ(history[2].effectId, click);
    // Shared volume times the effect's own gain: 1.0 x 0.5 = 0.5.
    EXPECT_FLOAT_EQ(history[2].volume, 0.5f);

    audio.clearHistory();
    EXPECT_TRUE(audio.history().empty());
}

}  // namespace
