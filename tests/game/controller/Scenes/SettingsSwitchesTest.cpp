// The settings screen's switches under touches: stored, effective, clicking and turning.
#include "controller/Scenes/SettingsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "common/manager/core/SoundManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "view/ToggleButton.h"

namespace {

// Taps the settings screen's four switches and follows each tap through to the pressed sides, the
// stored flags, the SoundManager, the click sound and the turning arrow. openScreen has to come
// first in a test, as it fills the node pointers that the rest uses. A tap starts a turn that
// takes time, and the switches ignore taps until it ends. Tests therefore either settle after a
// tap or stop partway on purpose.
const std::vector<std::string> kNoClick;
const std::vector<std::string> kOneClick = {"button_click.mp4"};

class SettingsSwitchesTest : public screen_test::ScreenTest {
  protected:
    void openScreen() {
        layer = SettingsLayer::create();
        ASSERT_NE(layer, nullptr);
        pushScreen(layer);
        // The positions follow the screen's child order: two background nodes, six pictures and
        // titles, the arrows at 8 and 9, the close button at 10 and the switches from 11 to 14.
        const std::vector<eng::Node*>& children = layer->getChildren();
        musicArrow = children[8];
        soundArrow = children[9];
        musicOff = dynamic_cast<ToggleButton*>(children[11]);
        musicOn = dynamic_cast<ToggleButton*>(children[12]);
        soundOff = dynamic_cast<ToggleButton*>(children[13]);
        soundOn = dynamic_cast<ToggleButton*>(children[14]);
        ASSERT_TRUE(musicOff && musicOn && soundOff && soundOn);
        // Sounds from opening the screen are dropped, so later checks count only what the taps
        // start.
        eng::AudioEngine::instance().clearHistory();
    }
    // A tap, then the rest of the arrow's half turn.
    void tapAndSettle(const eng::Node* node) {
        tap(node);
        loop.runFor(0.5);
    }
    // The stored flags are inverted: true means disabled, so a switch that is off reads as true
    // here.
    static bool stored(const char* key) { return eng::KeyValueStore::instance().getBool(key); }

    SettingsLayer* layer = nullptr;
    eng::Node* musicArrow = nullptr;
    eng::Node* soundArrow = nullptr;
    ToggleButton* musicOff = nullptr;
    ToggleButton* musicOn = nullptr;
    ToggleButton* soundOff = nullptr;
    ToggleButton* soundOn = nullptr;
};

TEST_F(SettingsSwitchesTest, MusicOffIsStoredAndSilencesLaterMusicWithAClickAndAHalfTurn) {
    openScreen();
    // A plain tap without settling, so that the arrow can be caught partway before the rest of its
    // turn is run.
    tap(musicOff);
    EXPECT_TRUE(musicOff->isPressed());
    EXPECT_FALSE(musicOn->isPressed());
    EXPECT_TRUE(musicOn->isTouchEnabled());
    EXPECT_TRUE(stored("is_music_disabled"));
    EXPECT_FALSE(SoundManager::isBackgroundEnabled());
    EXPECT_TRUE(SoundManager::isSoundEnabled());
    EXPECT_EQ(soundsStarted(), kOneClick);
    EXPECT_LT(musicArrow->getRotation(), 180);  // still turning

    loop.runFor(0.5);
    EXPECT_FLOAT_EQ(musicArrow->getRotation(), 180);
    EXPECT_EQ(soundArrow->getRotation(), 0);
    SoundManager::playBackground("sound/map_music.mp4", true);
    EXPECT_FALSE(SoundManager::isBackgroundPlaying());

    tapAndSettle(musicOn);  // half a turn further
    EXPECT_TRUE(musicOn->isPressed());
    EXPECT_FALSE(musicOff->isPressed());
    EXPECT_FALSE(stored("is_music_disabled"));
    // The arrow keeps turning the same way, from 180 to 360, instead of going back to 0.
    EXPECT_FLOAT_EQ(musicArrow->getRotation(), 360);
    SoundManager::playBackground("sound/map_music.mp4", true);
    EXPECT_TRUE(SoundManager::isBackgroundPlaying());
}

TEST_F(SettingsSwitchesTest, SoundOffIsSilentAndSoundOnClicksExactlyOnceAfterEnabling) {
    openScreen();
    // Sound is already off by the time a click would play, so this tap is silent. Music off clicks
    // in the test above because sound is still on there.
    tapAndSettle(soundOff);
    EXPECT_EQ(soundsStarted(), kNoClick);
    EXPECT_TRUE(stored("is_sound_disabled"));
    EXPECT_TRUE(soundOff->isPressed());
    EXPECT_FLOAT_EQ(soundArrow->getRotation(), 180);
    SoundManager::playEffect("button_click.mp4", false);  // effects play no more
    tapAndSettle(musicOff);  // music switches click only while sound is on
    EXPECT_EQ(soundsStarted(), kNoClick);

    tapAndSettle(soundOn);
    // Exactly one click means that sound is enabled before the click is played. In the other order
    // this tap would be silent too.
    EXPECT_EQ(soundsStarted(), kOneClick);
    EXPECT_FALSE(stored("is_sound_disabled"));
    EXPECT_TRUE(soundOn->isPressed());
    EXPECT_FLOAT_EQ(soundArrow->getRotation(), 360);
}

TEST_F(SettingsSwitchesTest, WhileAnArrowTurnsEverySwitchIgnoresTaps) {
    openScreen();
    tap(musicOff);
    // After 0.4 seconds the turn is still running, and the further 0.2 below takes it past its
    // end. The lock covers both pairs, though only the music arrow is moving.
    loop.runFor(0.4);
    tap(soundOff);  // the other switch, before the turn ends
    EXPECT_FALSE(soundOff->isPressed());
    EXPECT_TRUE(soundOn->isPressed());
    EXPECT_TRUE(SoundManager::isSoundEnabled());
    EXPECT_EQ(soundArrow->getRotation(), 0);

    loop.runFor(0.2);
    tap(soundOff);  // the turn has ended
    EXPECT_TRUE(soundOff->isPressed());
    EXPECT_FALSE(SoundManager::isSoundEnabled());
}

TEST_F(SettingsSwitchesTest, ThePressedSideTakesNoTaps) {
    openScreen();
    tap(musicOn);
    tap(soundOn);
    EXPECT_EQ(soundsStarted(), kNoClick);
    EXPECT_TRUE(musicOn->isPressed());
    EXPECT_TRUE(soundOn->isPressed());
    // No running action means that the tap did not even begin a turn. An arrow's angle alone could
    // not show this so soon after the tap.
    EXPECT_EQ(musicArrow->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(soundArrow->getNumberOfRunningActions(), 0u);
    // A missing key is stricter than a false one: the ignored tap wrote nothing at all.
    EXPECT_FALSE(eng::KeyValueStore::instance().hasKey("is_music_disabled"));
}

TEST_F(SettingsSwitchesTest, TheSwitchesSurviveClosingAndARestart) {
    openScreen();
    tapAndSettle(musicOff);
    tapAndSettle(soundOff);
    tap(closeButtonOf(layer));
    eng::KeyValueStore::destroyInstance();  // a restart reads the stored file

    // Replaces the node pointers, which still refer to the closed screen. Reading the switches
    // through the old ones would say nothing about what was stored.
    openScreen();
    EXPECT_TRUE(musicOff->isPressed());
    EXPECT_TRUE(soundOff->isPressed());
    EXPECT_FALSE(musicOn->isPressed());
    EXPECT_FALSE(soundOn->isPressed());
    // The new screen is built with its arrows already at 180, with no turn to wait for.
    EXPECT_EQ(musicArrow->getRotation(), 180);
    EXPECT_EQ(soundArrow->getRotation(), 180);
}

}  // namespace
