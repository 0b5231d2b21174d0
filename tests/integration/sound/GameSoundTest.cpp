// The game heard through SDL's file-writing audio driver: a button's click sounds only with the
// sound switch on, and the music pauses while the game is in the background.
#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "common/manager/core/SoundManager.h"
#include "support/DialogTest.h"
#include "support/DiskAudio.h"
#include "view/QNButton.h"

namespace {

using testing_support::DiskAudio;
using testing_support::HeardSound;

// Records what the game really plays and judges it by the loudest sample in a stretch of frames.
// Each action runs inside device.change, which gives the frame counts before and after it, and the
// test then waits until enough sound has been mixed. finish hands over the recording, and the
// peaks are read only then.
constexpr int kAudible = 1000;         // of 32767
constexpr double kClickSeconds = 0.1;  // the click and a margin
constexpr double kMusicSeconds = 0.5;

class GameSoundTest : public testing_support::DialogTest {
  protected:
    // The base fixture is set up before the device is attached; if attaching fails, the test body
    // does not run.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(device.attach());
    }

    DiskAudio device;
};

TEST_F(GameSoundTest, AButtonClickIsHeardOnlyWithTheSoundSwitchOn) {
    QNButton* button = QNButton::create("no_moves_dialog/new_game_button@2x.png", "");
    button->setPosition(480, 320);
    button->addClickListener(nullptr);  // the game's buttons click through this
    scene->addChild(button);
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        SoundManager::setSoundEnabled(soundOn);
        const DiskAudio::Change tapped = device.change([&] { tap(button); });
        ASSERT_TRUE(device.waitUntilMixed(tapped.from + DiskAudio::framesIn(kClickSeconds)));
        const HeardSound heard = device.finish();

        // Silence up to the tap shows that any later peak comes from the click.
        EXPECT_EQ(heard.peak(0, tapped.before), 0);
        EXPECT_EQ(heard.peak() > kAudible, soundOn) << "peak " << heard.peak();
        // finish ended the recording, so the next pass needs the device attached again.
        ASSERT_TRUE(device.attach());
    }
}

TEST_F(GameSoundTest, GoingToTheBackgroundPausesTheMusicAndComingBackResumesIt) {
    AppDelegate delegate;
    // Waits for half a second of sound after the change, so every state leaves a stretch to
    // measure.
    const auto changeAndListen = [this](const std::function<void()>& change) {
        const DiskAudio::Change heard = device.change(change);
        EXPECT_TRUE(device.waitUntilMixed(heard.from + DiskAudio::framesIn(kMusicSeconds)));
        return heard;
    };
    const auto playing = changeAndListen(
        [] { SoundManager::playBackground("sound/roadmap_sound/roadmap_music_1.mp4", true); });
    const auto paused = changeAndListen([&] { delegate.applicationDidEnterBackground(); });
    const auto resumed = changeAndListen([&] { delegate.applicationWillEnterForeground(); });
    const HeardSound heard = device.finish();

    // Each stretch runs from the end of one change to the start of the next, leaving out frames
    // mixed during a change.
    EXPECT_GT(heard.peak(playing.from, paused.before), kAudible);
    EXPECT_EQ(heard.peak(paused.from, resumed.before), 0);
    EXPECT_GT(heard.peak(resumed.from, heard.frames()), kAudible);
}

}  // namespace
