// What the autorelease pool frees, and what the scheduler does while callbacks change it.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// Checks on a running engine when objects are freed and when scheduled callbacks fire. Tests step
// frames of 1/60 s on the virtual clock, then compare counters or the number of live objects. That
// number is read at the start of a check and compared as a difference, so objects alive before it
// do not matter.
class LifetimeTest : public testing_support::EngineTest {};

TEST_F(LifetimeTest, PoolFreesUnretainedObjectsAtTheEndOfTheFrameAndKeepsRetainedOnes) {
    const long before = eng::Object::liveCount();
    eng::Node* loose = eng::Node::create();
    eng::Node* kept = eng::Node::create();
    kept->retain();
    EXPECT_EQ(eng::Object::liveCount(), before + 2);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(loose));
    // The end of the frame drops the pool's reference: it was the last one of `loose`, while
    // `kept` goes from 2 to 1.
    step();
    EXPECT_EQ(eng::Object::liveCount(), before + 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(LifetimeTest, AChildLivesAsLongAsItsParentHoldsIt) {
    eng::Scene* scene = runScene();
    // Read after runScene, so the scene is part of the starting count.
    const long before = eng::Object::liveCount();
    eng::Node* child = eng::Node::create();
    scene->addChild(child);
    step();
    EXPECT_EQ(eng::Object::liveCount(), before + 1);
    child->removeFromParent();
    // No step is needed: the pool let go in the frame before, so the parent's reference was the
    // last.
    EXPECT_EQ(eng::Object::liveCount(), before);
}

TEST_F(LifetimeTest, ScheduleIntervalsDelaysAndOneShots) {
    eng::Scene* scene = runScene();
    int everyFrame = 0, everySecond = 0, once = 0;
    scene->schedule([&](float) { ++everyFrame; }, "frame");
    scene->schedule([&](float) { ++everySecond; }, 1.0f, "second");
    scene->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // 29 frames are 0.483 s, just short of the 0.5 s delay; the 30th reaches it.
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
    EXPECT_EQ(everySecond, 10);
}

TEST_F(LifetimeTest, ACallbackMayUnscheduleItselfAndSchedulesWaitForTheNextFrame) {
    eng::Scene* scene = runScene();
    int self = 0, added = 0;
    scene->schedule(
        [&](float) {
            ++self;
            scene->unschedule("self");
            // Scheduled while callbacks are running, so its first call comes a frame later and
            // `added` is still 0 after this one.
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
    // No parent holds the node yet, so this reference keeps it past the first frame; it is given
    // back once the scene has the node.
    node->retain();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick");
    step(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    node->release();
    step(3);
    // The three frames off stage are not made up for: the count is 3, not 6.
    EXPECT_EQ(fired, 3);
}

TEST_F(LifetimeTest, NotificationsReachObserversUntilRemoved) {
    auto& center = eng::NotificationCenter::instance();
    int heard = 0;
    int owner = 0;
    center.addObserver(&owner, "onBalanceUpdate", [&](eng::Object*) { ++heard; });
    center.postNotification("onBalanceUpdate");
    center.postNotification("other");
    center.removeObserver(&owner, "onBalanceUpdate");
    center.postNotification("onBalanceUpdate");
    // Heard once: the second post has another name and the third comes after the removal.
    EXPECT_EQ(heard, 1);
}

}  // namespace
