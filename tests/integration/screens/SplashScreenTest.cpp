// The splash screen on the virtual clock: its picture, the database made ready while it shows,
// and the login screen taking its place half a second after it is shown.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/manager/core/DatabaseManager.h"
#include "controller/Scenes/LoginLayer.h"
#include "controller/Scenes/SplashScreen.h"
#include "engine/base/Clock.h"
#include "engine/platform/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"

namespace {

using testing_support::DialogTest;

class SplashScreenTest : public DialogTest {
  protected:
    // The layer the running scene holds, when it is of type T.
    template <class T>
    static T* runningLayer() {
        const eng::Scene* running = eng::Director::instance().getRunningScene();
        if (running == nullptr || running->getChildrenCount() != 1)
            return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }
};

TEST_F(SplashScreenTest, ShowsTheLaunchPictureCentredOverTheSkyBackdrop) {
    eng::Director::instance().replaceScene(SplashScreen::createScene());
    step();
    SplashScreen* splash = runningLayer<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->getChildrenCount(), 2u);
    auto* backdrop = dynamic_cast<eng::ColorLayer*>(splash->getChildren()[0]);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getColor(), eng::Rgb(188, 226, 240));
    EXPECT_EQ(backdrop->getLocalZOrder(), -3);
    EXPECT_FLOAT_EQ(backdrop->getScale(), 2.0f);
    const eng::Node* picture = splash->getChildren()[1];
    expectPicture(picture, "splash/launch_image@2x.png", 0.5f, eng::Vec2(480, 320));
    EXPECT_EQ(picture->getLocalZOrder(), -2);
}

// Frame after frame of taps on the picture neither shorten nor lengthen it; the login scene is
// then the only scene.
TEST_F(SplashScreenTest, TheLoginSceneReplacesItHalfASecondAfterItIsShownAtAnyFrameRate) {
    const double frameIntervals[] = {1.0 / 60, 1.0 / 24, 1.0 / 8};
    for (double interval : frameIntervals) {
        SCOPED_TRACE(interval);
        eng::Director& director = eng::Director::instance();
        director.setAnimationInterval(interval);
        director.replaceScene(SplashScreen::createScene());
        step();
        ASSERT_NE(runningLayer<SplashScreen>(), nullptr);
        const double shown = eng::Clock::monotonicSeconds();
        double replacedAfter = -1;
        for (int frame = 0; frame < 200 && replacedAfter < 0; ++frame) {
            loop.queueTap(eng::Vec2(960, 640));
            step();
            if (runningLayer<LoginLayer>() != nullptr)
                replacedAfter = eng::Clock::monotonicSeconds() - shown;
        }
        EXPECT_GE(replacedAfter, 0.5 - 1e-6);
        EXPECT_LT(replacedAfter, 0.5 + interval + 1e-6);
        EXPECT_EQ(director.getSceneCount(), 1u);
    }
}

// On a fresh install the packaged database is copied in a frame of the splash's own, not in the
// frame of the login's first reply.
TEST_F(SplashScreenTest, TheDatabaseIsMadeReadyWhileItShows) {
    DatabaseManager::destroyInstance();
    const std::string database = eng::Files::instance().writablePath() + kDatabaseFileName;
    std::filesystem::remove(database);
    eng::Director::instance().replaceScene(SplashScreen::createScene());
    step();
    loop.runFor(0.4);
    ASSERT_NE(runningLayer<SplashScreen>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(database));
    EXPECT_TRUE(DatabaseManager::getInstance()->isOpen());
}

}  // namespace
