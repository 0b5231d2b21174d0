// Timing of actions on the virtual clock: sequences, spawns, repeats and instants.
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/base/Clock.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

namespace {

using eng::Vec2;

// Runs actions on nodes of a running scene and checks positions, counters and the number of
// running actions after a known stretch of time. The set-up puts `node` on stage first, because
// actions of a node off stage do not advance. A step is a frame of 1/60 s, so expected values
// follow from the frame count. The angle test calls a static function alone and needs no fixture.
class ActionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = eng::Node::create();
        scene->addChild(node);
    }
    eng::Scene* scene = nullptr;
    // A plain pointer without a reference of its own; the node lives as long as the scene holds it
    // as a child.
    eng::Node* node = nullptr;
};

TEST_F(ActionTest, SequenceOfMoveDelayAndCallEndsInPlaceAndCallsOnceAtItsFrame) {
    int calls = 0;
    node->runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, Vec2(100, 50)),
                                           eng::DelayTime::create(0.25f),
                                           eng::CallFunc::create([&] { ++calls; })}));
    // 29 frames are 0.483 s, so the move is one frame short of its end.
    step(29);
    EXPECT_NE(node->getPosition(), Vec2(100, 50));
    step(1);  // 0.5 s at 60 frames a second
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    // Frame 44 is at 0.733 s, still inside the delay, which ends at 0.5 + 0.25 = 0.75 s.
    step(14);
    EXPECT_EQ(calls, 0);
    step(1);  // the delay ends with frame 45
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, MoveIsLinearInTime) {
    node->runAction(eng::MoveBy::create(1.0f, Vec2(60, -30)));
    // 15 frames are a quarter of the second: 60 / 4 = 15 and -30 / 4 = -7.5.
    step(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -7.5, 1e-3);
}

TEST_F(ActionTest, LeftoverTimeOfOneActionGoesToTheNext) {
    // One long frame covers the first move and a third of the second.
    node->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.5f, Vec2(10, 0)), eng::MoveBy::create(1.5f, Vec2(0, 30))}));
    // The clock is moved by hand and the main loop called directly, so that one frame is a whole
    // second long. The first move uses 0.5 s of it; the other 0.5 s is a third of the second
    // move's 1.5 s, and 30 / 3 = 10.
    eng::Clock::advance(1.0);
    eng::Director::instance().mainLoop();
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(ActionTest, RepeatForeverKeepsRunning) {
    int cycles = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++cycles; })})));
    loop.runFor(1.0);
    EXPECT_EQ(cycles, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // After 101 s in all, 1010 cycles of 0.1 s must have run. Time lost at the end of each cycle
    // would add up over so many and show here.
    loop.runFor(100.0);
    EXPECT_EQ(cycles, 1010);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestMember) {
    node->runAction(eng::Spawn::create(
        {eng::MoveTo::create(0.25f, Vec2(40, 0)), eng::FadeTo::create(1.0f, 0)}));
    // At 0.25 s the move is done but the fade has 0.75 s to go, so the spawn still counts as one
    // running action.
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(40, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(45);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes) {
    int calls = 0;
    node->runAction(
        eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(0.1f, Vec2(1, 0)),
                                                   eng::CallFunc::create([&] { ++calls; })}),
                            3));
    // Three rounds take 0.3 s; the rest of the second is there to show that no fourth one starts.
    loop.runFor(1.0);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4);
}

TEST_F(ActionTest, InstantActionsTakeEffectAtTheNextFrameInOrder) {
    // Even an instant action waits for a frame, so the node is still visible after Hide and Show
    // are started. All three then run in the one step, and the last of them decides.
    node->runAction(eng::Hide::create());
    node->runAction(eng::Show::create());
    EXPECT_TRUE(node->isVisible());
    node->runAction(eng::Hide::create());
    step();
    EXPECT_FALSE(node->isVisible());  // hide, show, hide
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    eng::Node* offStage = eng::Node::create();
    offStage->runAction(eng::MoveBy::create(0.1f, Vec2(5, 0)));
    step(20);
    EXPECT_EQ(offStage->getPositionX(), 0);
    scene->addChild(offStage);
    // The 20 frames spent off stage do not count: the move of 0.1 s needs its full 6 frames after
    // the node enters.
    step(6);
    EXPECT_NEAR(offStage->getPositionX(), 5, 1e-4);
}

TEST_F(ActionTest, ACallMayRemoveItsNodeWithCleanup) {
    // Read before the node and its actions are made, so an equal count at the end shows that none
    // of them is left over.
    const long before = eng::Object::liveCount();
    eng::Node* doomed = eng::Node::create();
    scene->addChild(doomed);
    bool after = false;
    // The first call removes the node whose sequence is running at that moment. The sequence must
    // stop there, so the second call is not reached.
    doomed->runAction(
        eng::Sequence::create({eng::CallFunc::create([doomed] { doomed->removeFromParent(); }),
                               eng::CallFunc::create([&] { after = true; })}));
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(eng::Object::liveCount(), before);
}

// One row of the table: the angles given, then the start expected back and the signed turn from it
// to `end`.
struct RotateCase {
    float start;
    float end;
    float normalisedStart;
    float difference;
};

TEST(RotateTo, NormalisesTheStartAndTakesTheShortWay) {
    // A start of 400 becomes 400 - 360 = 40, while -400 keeps its sign and becomes -40. A turn of
    // more than half a circle goes the other way: 270 becomes 270 - 360 = -90, and 10 - 350 = -340
    // becomes 20.
    const RotateCase cases[] = {
        {0, 270, 0, -90},   {400, 0, 40, -40},  {-90, 0, -90, 90},
        {-400, 0, -40, 40}, {350, 10, 350, 20},
    };
    for (const RotateCase& c : cases) {
        // normaliseAngles changes the start in place, so it gets a copy and the message can still
        // show the original angle.
        float start = c.start, difference = 0;
        eng::RotateTo::normaliseAngles(start, c.end, difference);
        EXPECT_FLOAT_EQ(start, c.normalisedStart) << c.start << " -> " << c.end;
        EXPECT_FLOAT_EQ(difference, c.difference) << c.start << " -> " << c.end;
    }
}

TEST_F(ActionTest, ReversedSequenceUndoesIt) {
    auto* forward = eng::Sequence::create(
        {eng::MoveBy::create(0.1f, Vec2(10, 0)), eng::ScaleBy::create(0.1f, 2.0f)});
    // Forward and back take 0.4 s together: x goes from 0 to 10 and back, the scale from 1 to 2
    // and back.
    node->runAction(
        eng::Sequence::create({forward, dynamic_cast<eng::FiniteTimeAction*>(forward->reverse())}));
    loop.runFor(0.5);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getScale(), 1, 1e-4);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameInTurnAndLoops) {
    eng::Texture* sheet = eng::Texture::create(40, 10);
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(eng::SpriteFrame::create(sheet, eng::Rect(i * 10.0f, 0, 10, 10)));
    }
    eng::Sprite* sprite = eng::Sprite::create();
    scene->addChild(sprite);
    // Four frames of 0.1 s shown twice last 0.8 s, or 48 steps; the steps below add up to 58.
    sprite->runAction(eng::Animate::create(eng::Animation::create(frames, 0.1f, 2)));
    step(1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]);
    step(6);  // 0.1167 s: the second frame
    EXPECT_EQ(sprite->getSpriteFrame(), frames[1]);
    step(21);  // 0.4667 s: second pass, first frame
    EXPECT_EQ(sprite->getSpriteFrame(), frames[0]);
    step(30);
    EXPECT_EQ(sprite->getSpriteFrame(), frames[3]);  // ends on the last frame
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The sprite was created without a picture, so this size comes from its frames.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 10));
}

}  // namespace
