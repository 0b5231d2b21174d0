// Touch delivery: front-most first, swallowing, paused subtrees, all-at-once listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using eng::Vec2;

// All callbacks write to the one list heard, so its order is the order of delivery across nodes
// and phases. The tests queue input on the loop and then step frames; nothing is heard until a
// step runs.
class TouchDispatchTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // A node with a one-by-one listener that claims every touch and writes its name.
    eng::Node* addClaimer(eng::Node* parent, const std::string& name, int z, bool swallow) {
        eng::Node* node = eng::Node::create();
        parent->addChild(node, z);
        auto* listener = eng::TouchOneByOneListener::create();
        listener->setSwallowTouches(swallow);
        // Returning true claims the touch, and only a listener that claimed it is told of its end.
        // The name is captured by copy because the callback outlives this call.
        listener->onTouchBegan = [this, name](eng::Touch*, eng::Event*) {
            heard.push_back(name + " began");
            return true;
        };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
            heard.push_back(name + " ended");
        };
        // Ties the listener to the node, so its turn follows the node's place in the scene and it
        // falls silent when the node is paused or leaves the stage.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }
    void tap() {
        // The tap is only queued here; the two frames deliver both its beginning and its end
        // before the caller looks at heard.
        loop.queueTap(Vec2(10, 10));
        step(2);
    }
    eng::EventDispatcher& dispatcher() { return eng::Director::instance().getEventDispatcher(); }
    eng::Scene* scene = nullptr;
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

// The higher z comes first. "middle" and "later" share z 0, and the one added later lies in front,
// so it hears first. Every listener hears the beginning before any hears the end.
TEST_F(TouchDispatchTest, FrontMostNodeHearsFirstByZThenArrival) {
    addClaimer(scene, "back", -1, false);
    addClaimer(scene, "middle", 0, false);
    addClaimer(scene, "later", 0, false);
    addClaimer(scene, "front", 3, false);
    tap();
    EXPECT_EQ(heard, Lines({"front began", "later began", "middle began", "back began",
                            "front ended", "later ended", "middle ended", "back ended"}));
}

TEST_F(TouchDispatchTest, ASwallowedTouchReachesNothingBehind) {
    addClaimer(scene, "back", 0, false);
    addClaimer(scene, "front", 1, true);
    // The all-at-once listener sits on the scene and does not compete for single touches, yet a
    // touch swallowed by "front" must not reach it either. "back" is a one-by-one listener and is
    // cut off in the same way.
    bool allAtOnceHeard = false;
    auto* all = eng::TouchAllAtOnceListener::create();
    all->onTouchesBegan = [&](const std::vector<eng::Touch*>&, eng::Event*) {
        allAtOnceHeard = true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(all, scene);
    tap();
    EXPECT_EQ(heard, Lines({"front began", "front ended"}));
    EXPECT_FALSE(allAtOnceHeard);
}

TEST_F(TouchDispatchTest, PausedSubtreeHearsNothingUntilResumed) {
    eng::Node* parent = addClaimer(scene, "parent", 0, false);
    addClaimer(parent, "child", 0, false);
    // The flag true extends the pause to the descendants, so "child" falls silent along with
    // "parent". The resume has to pass the same flag to wake both.
    dispatcher().pauseEventListenersForTarget(parent, true);
    tap();
    EXPECT_TRUE(heard.empty());
    dispatcher().resumeEventListenersForTarget(parent, true);
    tap();
    // With equal z values a child still lies in front of its parent, so it hears first.
    EXPECT_EQ(heard, Lines({"child began", "parent began", "child ended", "parent ended"}));
}

TEST_F(TouchDispatchTest, ListenersOfNodesOffStageHearNothing) {
    eng::Node* node = addClaimer(scene, "gone", 0, false);
    // The extra reference keeps the node alive once its parent lets go of it. The test is then
    // about a living node that is off stage, not about a destroyed one; the release below balances
    // it.
    node->retain();
    node->removeFromParent();
    tap();
    EXPECT_TRUE(heard.empty());
    node->release();
}

TEST_F(TouchDispatchTest, AllAtOnceListenerGetsEveryPhaseWithSceneLocations) {
    std::vector<std::string> phases;
    Vec2 began;
    auto* all = eng::TouchAllAtOnceListener::create();
    all->onTouchesBegan = [&](const std::vector<eng::Touch*>& t, eng::Event*) {
        phases.push_back("began");
        // The location is copied out, as the touch itself is not kept beyond its frames.
        began = t[0]->getLocation();
    };
    all->onTouchesMoved = [&](const std::vector<eng::Touch*>&, eng::Event*) {
        phases.push_back("moved");
    };
    all->onTouchesCancelled = [&](const std::vector<eng::Touch*>&, eng::Event*) {
        phases.push_back("cancelled");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(all, scene);
    // All three phases of touch 0 are queued before a single step, so they must be delivered one
    // by one and in order, not merged into the last one.
    loop.queueTouch(eng::HeadlessLoop::Phase::Began, 0, Vec2(100, 40));
    loop.queueTouch(eng::HeadlessLoop::Phase::Moved, 0, Vec2(120, 40));
    loop.queueTouch(eng::HeadlessLoop::Phase::Cancelled, 0, Vec2(120, 40));
    step();
    EXPECT_EQ(phases, Lines({"began", "moved", "cancelled"}));
    // x is kept and y is turned over: 40 from the top becomes 600 from the bottom, together the
    // height of 640.
    EXPECT_EQ(began, Vec2(100, 600));
}

// A listener that claimed a touch and was paused, disabled or taken off stage before the touch
// ended never hears that end; its claim must neither outlive the touch nor catch a later touch.
TEST_F(TouchDispatchTest, ClaimOfAListenerThatMissedTheEndDiesWithTheTouch) {
    // Plain function pointers suffice because the lambdas capture nothing; the dispatcher and the
    // node are passed in.
    struct Case {
        const char* what;
        void (*silence)(eng::EventDispatcher& dispatcher, eng::Node* node);
        void (*restore)(eng::EventDispatcher& dispatcher, eng::Node* node);
    };
    const Case cases[] = {
        {"paused",
         [](eng::EventDispatcher& d, eng::Node* n) { d.pauseEventListenersForTarget(n, false); },
         [](eng::EventDispatcher& d, eng::Node* n) { d.resumeEventListenersForTarget(n, false); }},
        {"disabled",
         [](eng::EventDispatcher& d, eng::Node* n) {
             // addClaimer gives the node one listener, so index 0 is that listener.
             d.getListenersForTarget(n)[0]->setEnabled(false);
         },
         [](eng::EventDispatcher& d, eng::Node* n) {
             d.getListenersForTarget(n)[0]->setEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        heard.clear();
        eng::Node* node = addClaimer(scene, c.what, 0, false);
        loop.queueTouch(eng::HeadlessLoop::Phase::Began, 0, Vec2(10, 10));
        step();
        // Silencing falls between the beginning and the end, so the listener holds a claim whose
        // end it does not hear.
        c.silence(dispatcher(), node);
        loop.queueTouch(eng::HeadlessLoop::Phase::Ended, 0, Vec2(10, 10));
        step(2);  // the ended touch is freed at the end of its frame
        c.restore(dispatcher(), node);
        // A later touch with another id: the old claim must not be mistaken for it.
        loop.queueTouch(eng::HeadlessLoop::Phase::Began, 1, Vec2(10, 10));
        loop.queueTouch(eng::HeadlessLoop::Phase::Ended, 1, Vec2(10, 10));
        step();
        // This tap reuses id 0, the id of the touch whose end was missed, and must be claimed
        // afresh.
        loop.queueTap(Vec2(10, 10), 0);
        step(2);
        const std::string name = c.what;
        // The first "began" stands alone because its end was missed. The two pairs after it belong
        // to touch 1 and to the new touch 0.
        EXPECT_EQ(heard, Lines({name + " began", name + " began", name + " ended", name + " began",
                                name + " ended"}))
            << c.what;
        // Without this the node would stay on stage and write its name during the next case.
        node->removeFromParent();
    }
}

TEST_F(TouchDispatchTest, AListenerRemovedDuringDeliveryHearsNothingMore) {
    eng::Node* front = addClaimer(scene, "front", 1, false);
    eng::Node* back = addClaimer(scene, "back", 0, false);
    auto listeners = dispatcher().getListenersForTarget(front);
    // The cast holds because addClaimer attached a TouchOneByOneListener to this node.
    auto* remover = static_cast<eng::TouchOneByOneListener*>(listeners[0]);
    // Replaces the claiming callback. "back" is removed while the touch is on its way to it, so it
    // must be skipped in the same delivery. Returning false leaves the touch unclaimed, which is
    // why no "front ended" follows.
    remover->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        heard.push_back("front began");
        dispatcher().removeEventListenersForTarget(back, false);
        return false;
    };
    tap();
    EXPECT_EQ(heard, Lines({"front began"}));
}

}  // namespace
