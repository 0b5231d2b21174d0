// Sound and music switches and the fixed volumes.
#include "common/manager/core/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

// The tests act through the static manager and then look at the audio engine's state: its list of
// effects, its volumes and its music path.
class SoundManagerTest : public testing_support::WritableFolderTest {
  protected:
    // The engine is a singleton, so effects, music and volume would otherwise carry over into the
    // next test.
    void TearDown() override { eng::AudioEngine::destroyInstance(); }
    eng::AudioEngine& audio() { return eng::AudioEngine::instance(); }
};

// With nothing stored both switches count as on. An effect without a volume plays at 1.0, and
// music at 0.2.
TEST_F(SoundManagerTest, FreshInstallPlaysEffectsAtFullVolumeAndMusicAtOneFifth) {
    EXPECT_TRUE(SoundManager::isSoundEnabled());
    EXPECT_TRUE(SoundManager::isBackgroundEnabled());
    SoundManager::playEffect("button_click.mp4", false);
    SoundManager::playBackground("sound/map_music.mp4", true);
    ASSERT_EQ(audio().activeEffects().size(), 1u);
    EXPECT_EQ(audio().activeEffects()[0].path, "button_click.mp4");
    EXPECT_FALSE(audio().activeEffects()[0].loop);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicPath(), "sound/map_music.mp4");
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(SoundManager::isBackgroundPlaying());
}

// Both forms of playEffect must obey the switch, the one with a volume and the one without. Music
// has its own switch and is not affected.
TEST_F(SoundManagerTest, SwitchedOffSoundPlaysNoEffectButMusicStillPlays) {
    SoundManager::setSoundEnabled(false);
    SoundManager::playEffect("button_click.mp4", false);
    SoundManager::playEffect("loading_sound.mp4", 0.3f, true);
    SoundManager::playBackground("track.mp4", true);
    EXPECT_TRUE(audio().activeEffects().empty());
    EXPECT_TRUE(SoundManager::isBackgroundPlaying());
}

// The store keeps the opposite of what the setters take: enabled false is saved as disabled true.
// A missing flag thus reads as false, which means on.
TEST_F(SoundManagerTest, SwitchesPersistAsDisabledFlags) {
    SoundManager::setSoundEnabled(false);
    SoundManager::setBackgroundEnabled(false);
    // The next access loads the store from disk, so the checks below see only what the setters
    // flushed.
    eng::KeyValueStore::destroyInstance();  // a restart
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool("is_sound_disabled"));
    EXPECT_TRUE(eng::KeyValueStore::instance().getBool("is_music_disabled"));
    EXPECT_FALSE(SoundManager::isSoundEnabled());
    SoundManager::playBackground("track.mp4", true);
    EXPECT_FALSE(SoundManager::isBackgroundPlaying());
}

// The switch is looked at when music starts, not while it plays. Code that wants silence at once
// has to call stopBackground() too.
TEST_F(SoundManagerTest, SwitchingOffDoesNotStopWhatPlays) {
    SoundManager::playBackground("track.mp4", true);
    SoundManager::setBackgroundEnabled(false);
    EXPECT_TRUE(SoundManager::isBackgroundPlaying());
    SoundManager::stopBackground();
    EXPECT_FALSE(SoundManager::isBackgroundPlaying());
}

// The volume belongs to the engine and not to a single effect. The looping sound starts at 0.3,
// and the click, which names no volume, sets the shared value to 1.0 while the loop is still
// active.
TEST_F(SoundManagerTest, AnEffectWithoutVolumeRaisesTheSharedVolume) {
    SoundManager::playEffect("loading_sound.mp4", 0.3f, true);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.3f);
    SoundManager::playEffect("button_click.mp4", false);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().activeEffects().size(), 2u);
    // Stops all effects, the looping one included.
    SoundManager::stopEffects();
    EXPECT_TRUE(audio().activeEffects().empty());
}

}  // namespace
