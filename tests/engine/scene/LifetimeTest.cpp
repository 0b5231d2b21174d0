// What the autorelease pool frees, and what the scheduler does while callbacks change it.
#include <gtest/gtest.h>

#include "engine/actions/Move.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// Follows object counts and callback counters over frames that the tests step by hand, so the
// exact frame of a release or a call can be checked. A created object belongs to the autorelease
// pool until the frame ends, and after that lives on only through a retain or a parent. Sixty
// steps make one second of schedule and action time.
class LifetimeTest : public testing_support::EngineTest {};

TEST_F(LifetimeTest, PoolFreesUnretainedObjectsAtTheEndOfTheFrameAndKeepsRetainedOnes) {
    // Counts are compared with this starting value, since other objects may already be alive.
    const long before = eng::Object::liveCount();
    eng::Node* loose = eng::Node::create();
    eng::Node* kept = eng::Node::create();
    kept->retain();
    EXPECT_EQ(eng::Object::liveCount(), before + 2);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(loose));
    step();
    EXPECT_EQ(eng::Object::liveCount(), before + 1);
    // The pool gave up its own hold at the end of the frame, so what remains is the retain()
    // above.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(LifetimeTest, AChildLivesAsLongAsItsParentHoldsIt) {
    eng::Scene* scene = runScene();
    const long before = eng::Object::liveCount();
    eng::Node* child = eng::Node::create();
    scene->addChild(child);
    // Empties the pool, which leaves the parent as the child's one holder. That is why the removal
    // below frees it at once, without another frame.
    step();
    EXPECT_EQ(eng::Object::liveCount(), before + 1);
    child->removeFromParent();
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(LifetimeTest, ScheduleIntervalsDelaysAndOneShots) {
    eng::Scene* scene = runScene();
    int everyFrame = 0, everySecond = 0, once = 0;
    scene->schedule([&](float) { ++everyFrame; }, "frame");
    scene->schedule([&](float) { ++everySecond; }, 1.0f, "second");
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // 29 frames are about 0.483 seconds, just short of the 0.5 second delay; the next frame
    // reaches it.
    step(29);
    EXPECT_EQ(once, 0);
    step(1);
    EXPECT_EQ(once, 1);
    step(30);
    EXPECT_EQ(everyFrame, 60);
    EXPECT_EQ(everySecond, 1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
    loop.runFor(9.0);
    // One second in the first 60 frames and nine more here make ten calls.
    EXPECT_EQ(everySecond, 10);
}

TEST_F(LifetimeTest, AStoppedFrameLoopRunsNothingUntilStartedAgain) {
    eng::Scene* scene = runScene();
    eng::Node* mover = eng::Node::create();
    scene->addChild(mover);
    int frames = 0, posted = 0;
    scene->schedule([&](float) { ++frames; }, "frame");
    mover->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    step(30);
    ASSERT_EQ(frames, 30);
    ASSERT_FLOAT_EQ(mover->getPositionX(), 30);

    eng::Director::instance().stopAnimation();
    eng::MainThread::post([&] { ++posted; });
    // Long enough to finish the one-second move, had the time counted.
    step(60);
    EXPECT_EQ(frames, 30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30);
    EXPECT_EQ(posted, 0) << "work handed to the main thread waits for the loop";

    eng::Director::instance().startAnimation();
    // The first frame after the restart runs callbacks and posted work but moves the action by no
    // time, so the mover stays at 30. The 30 frames after it bring it to 60.
    step();
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(posted, 1);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30) << "the time stopped does not count";
    step(30);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
}

TEST_F(LifetimeTest, ACallbackMayUnscheduleItselfAndSchedulesWaitForTheNextFrame) {
    eng::Scene* scene = runScene();
    int self = 0, added = 0;
    scene->schedule(
        [&](float) {
            ++self;
            // Removes the entry whose callback is running at that moment, then adds another, so
            // the scheduler's list changes while it is being worked through.
            scene->unschedule("self");
            scene->schedule([&](float) { ++added; }, "added");
        },
        "self");
    step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0);
    step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
}

TEST_F(LifetimeTest, SchedulesOfANodeOffStageAreHeld) {
    eng::Scene* scene = runScene();
    eng::Node* node = eng::Node::create();
    // Without a parent the node would be freed with the pool after the first step. The matching
    // release comes after addChild, when the scene holds it.
    node->retain();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick");
    step(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    node->release();
    step(3);
    // Three calls and not six: the frames spent off stage are not made up for later.
    EXPECT_EQ(fired, 3);
}

TEST_F(LifetimeTest, NotificationsReachObserversUntilRemoved) {
    auto& center = eng::NotificationCenter::instance();
    int heard = 0;
    // Its address serves merely as the observer's key; the removal has to pass the same address
    // and name.
    int owner = 0;
    center.addObserver(&owner, "onBalanceUpdate", [&](eng::Object*) { ++heard; });
    center.postNotification("onBalanceUpdate");
    center.postNotification("other");
    center.removeObserver(&owner, "onBalanceUpdate");
    center.postNotification("onBalanceUpdate");
    EXPECT_EQ(heard, 1);
}

}  // namespace
