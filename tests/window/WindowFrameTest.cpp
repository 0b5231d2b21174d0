// The host's window loop frame: the touches it takes from the window belong to the frame that
// follows them, so what they put off to the frame's end is done once, with the frame's own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "HostWindow.h"
#include "MouseButtons.h"
#include "engine/base/WaitCounters.h"
#include "engine/events/EventListener.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/GameWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

// Queues a press and a release at a real window, runs one host frame over them and compares the
// main thread's wait counters from before and after. The touch listener and a callback scheduled
// on the scene each flush the same store, so the counters show how many flushes were asked for and
// how many writes came of them.
class WindowFrameTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        window = eng::render::GameWindow::open({"Voyage Patience", 960, 640, false, true}, error);
        ASSERT_NE(window, nullptr) << error;
        scene = runScene();
    }
    void TearDown() override {
        // The window is destroyed while SDL is still running; SDL_Quit comes last because it shuts
        // down the subsystems the window stands on.
        window.reset();
        EngineTest::TearDown();
        SDL_Quit();
    }

    void click(const eng::Vec2& windowPoint) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            testing_support::pushMouseButton(window->getSdlWindow(), type, windowPoint);
    }

    testing_support::ScopedWritableFolder writable;
    std::unique_ptr<eng::render::GameWindow> window;
    eng::Scene* scene = nullptr;
};

TEST_F(WindowFrameTest, TheStoresFlushesOfAClickAndItsFrameAreWrittenOnce) {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    auto* listener = eng::TouchOneByOneListener::create();
    listener->onTouchBegan = [&store](eng::Touch*, eng::Event*) {
        store.setInt("pressed", 1);
        store.flush();
        // Returning true claims the touch, without which onTouchEnded would not be called for the
        // release.
        return true;
    };
    listener->onTouchEnded = [&store](eng::Touch*, eng::Event*) {
        store.setInt("released", 1);
        store.flush();
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                          scene);
    scene->scheduleOnce(
        [&store](float) {
            store.setInt("framed", 1);
            store.flush();
        },
        0, "flush in the frame");

    click(eng::Vec2(480, 320));
    // Taken after the clicks are queued, so the difference covers the one frame alone.
    const eng::WaitCounters before = eng::mainThreadWaits();
    ASSERT_TRUE(playOneFrame(*window, eng::Director::instance()));
    const eng::WaitCounters spent = eng::mainThreadWaits() - before;
    // One flush each from the press, the release and the scheduled callback, all answered by a
    // single write.
    EXPECT_EQ(spent.storeFlushes, 3);
    EXPECT_EQ(spent.storeWrites, 1);
    EXPECT_EQ(store.getInt("released"), 1) << "the click arrived in this frame";
}

}  // namespace
