// Launch set-up and the pause and resume around the background.
#include "AppDelegate.h"

#include <gtest/gtest.h>

#include "controller/Scenes/SplashScreen.h"
#include "engine/app/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Files.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Launches the game through the application object, then drives the background and foreground
// callbacks directly, and checks the result in the engine's shared objects. Display, search paths,
// pixel format and sound are global state that outlasts a test, so the fixture puts it back after
// each one. A launch only queues its first scene, so a frame has to run before that scene can be
// inspected.
class AppDelegateTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // The launch leaves 25 search paths and RGBA4444 behind; without this reset, later tests
        // in the same process would start with them.
        eng::Files::instance().setSearchPaths({});
        eng::Texture::setDefaultPixelFormat(eng::Texture::PixelFormat::RGBA8888);
        eng::AudioEngine::destroyInstance();
        EngineTest::TearDown();
    }
    // Declared before the delegate, so it is destroyed after it and the folder outlives the
    // delegate.
    testing_support::ScopedWritableFolder writable;
    AppDelegate delegate;
};

TEST_F(AppDelegateTest, LaunchSetsUpTheDisplayAndTheSearchPathsRunsTheSplashAndLogsTheFolder) {
    // Capturing starts before the launch, since the messages checked below are written during it.
    testing_support::LogCapture log;
    eng::Director::instance().setFrameSize(eng::Size(1920, 1080));
    EXPECT_TRUE(eng::Application::getInstance()->run());

    EXPECT_EQ(eng::Texture::getDefaultPixelFormat(), eng::Texture::PixelFormat::RGBA4444);
    // The 1920 x 1080 frame is halved in both directions, so the scene works in 960 x 540 units.
    EXPECT_EQ(eng::Director::instance().getWinSize(), eng::Size(960, 540));
    EXPECT_DOUBLE_EQ(eng::Director::instance().getAnimationInterval(), 1.0 / 60);
    const std::vector<std::string> paths = eng::Files::instance().searchPaths();
    // This has to stop the test on a mismatch, because index 9 is read below.
    ASSERT_EQ(paths.size(), 25u);
    EXPECT_EQ(paths.front(), "assets/");
    EXPECT_EQ(paths[9], "assets/london/");
    EXPECT_EQ(paths.back(), "assets/start_screen/path/path_plist/");
    EXPECT_TRUE(log.contains(eng::Files::instance().writablePath()));
    // Outside an Android process there is no session: the social start only logs that.
    EXPECT_TRUE(log.contains("SessionAndroid::start - Java platform not ready"));
    EXPECT_FALSE(log.contains("Assert failed"));

    // The splash is the first scene, on stage at the first frame.
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
    step();
    eng::Scene* first = eng::Director::instance().getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SplashScreen*>(first->getChildren().front()), nullptr);
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndPausesAllSound) {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.playBackgroundMusic("track.mp4", true);
    audio.playEffect("shuffle.mp4", true);
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    EXPECT_TRUE(audio.activeEffects()[0].paused);

    // Returning must undo both effects: frames run again, and the same effect that was paused goes
    // on.
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::instance().isAnimating());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.activeEffects()[0].paused);
}

}  // namespace
