// The fake-perspective turns and the orbit actions.
#include "vendor/spriteFlipper/FlipActions.h"

#include <gtest/gtest.h>

#include "engine/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using eng::Vec2;

// The expected corners come from sines and cosines in float, where the cosine of 90 degrees is not
// exactly 0.
constexpr float kTolerance = 1e-3f;

void expectCorner(const eng::QuadVertex& corner, float x, float y) {
    // EXPECT rather than ASSERT, so one run reports every corner that is off.
    EXPECT_NEAR(corner.position.x, x, kTolerance);
    EXPECT_NEAR(corner.position.y, y, kTolerance);
}

class FlipActionsTest : public testing_support::EngineTest {
  protected:
    // The expected numbers all rest on this size: half the width is 100, half the height 140, and
    // the flat picture reaches from (0, 0) to (200, 280).
    eng::Sprite* card() { return eng::Sprite::createWithTexture(eng::Texture::create(200, 280)); }
};

TEST_F(FlipActionsTest, TurnToNinetyDegreesStartsFlatAndEndsEdgeOn) {
    eng::Sprite* sprite = card();
    FakeRotateY* turn = FakeRotateY::create(0.05f, 0, 90);
    turn->start(sprite);
    // update takes the progress from 0 to 1, not seconds, so the duration of 0.05 plays no part
    // when a test calls it directly.
    turn->update(0);
    expectCorner(sprite->getQuad().tl, 0, 280);
    expectCorner(sprite->getQuad().bl, 0, 0);
    expectCorner(sprite->getQuad().tr, 200, 280);
    expectCorner(sprite->getQuad().br, 200, 0);

    turn->update(1);
    // Half the width over the default depth of 6, about 16.67. Edge on, both sides meet at x 100,
    // the left one shifted down to -16.67 and 263.33, the right one up to 16.67 and 296.67.
    const float lift = 100.0f / 6;
    expectCorner(sprite->getQuad().tl, 100, 280 - lift);
    expectCorner(sprite->getQuad().bl, 100, -lift);
    expectCorner(sprite->getQuad().tr, 100, 280 + lift);
    expectCorner(sprite->getQuad().br, 100, lift);
}

TEST_F(FlipActionsTest, SecondHalfOfTheFlipRestoresThePlainRectangle) {
    eng::Sprite* sprite = card();
    FakeRotateY* turn = FakeRotateY::create(0.05f, -90, 0);
    turn->start(sprite);
    turn->update(1);
    // Two opposite corners are enough to fix the whole rectangle.
    expectCorner(sprite->getQuad().tl, 0, 280);
    expectCorner(sprite->getQuad().br, 200, 0);
}

TEST_F(FlipActionsTest, TheShorterTurnIsTaken) {
    eng::Sprite* sprite = card();
    // 0 to 270 turns by -90: at the end the right edge is lowered, as at -90 degrees.
    FakeRotateY* turn = FakeRotateY::create(0.05f, 0, 270);
    turn->start(sprite);
    turn->update(1);
    expectCorner(sprite->getQuad().br, 100, -100.0f / 6);
    // A start of 400 is taken as 40.
    FakeRotateY* from400 = FakeRotateY::create(0.05f, 400, 40);
    from400->start(sprite);
    from400->update(0.5f);
    // The angle is 40 degrees in radians, and from 40 to 40 it is the same at any progress. The
    // corner lands near (176.6, 290.7). The sprite still carries the previous turn, so the action
    // must work from the plain rectangle, not from the bent one.
    expectCorner(sprite->getQuad().tr, 100 + 100 * std::cos(0.6981317f),
                 280 + 100.0f / 6 * std::sin(0.6981317f));
}

TEST_F(FlipActionsTest, TurnAboutTheHorizontalAxisMovesTopAndBottomEdges) {
    eng::Sprite* sprite = card();
    FakeRotateX* turn = FakeRotateX::create(0.05f, 0, 90, 7);
    turn->start(sprite);
    turn->update(0);
    expectCorner(sprite->getQuad().tl, 0, 280);
    expectCorner(sprite->getQuad().bl, 0, 0);
    expectCorner(sprite->getQuad().tr, 200, 280);
    expectCorner(sprite->getQuad().br, 200, 0);
    turn->update(1);
    // Half the height over the depth of 7 passed above is 20. The top edge drops to the middle and
    // widens to run from -20 to 220. The bottom left corner is expected at the same point as the
    // top left, unlike the turn about Y, where the two edges shift in opposite directions.
    const float spread = 140.0f / 7;
    expectCorner(sprite->getQuad().tl, -spread, 140);
    expectCorner(sprite->getQuad().tr, 200 + spread, 140);
    expectCorner(sprite->getQuad().bl, -spread, 140);
}

TEST_F(FlipActionsTest, ThreeArgumentFormsUseDepthSix) {
    eng::Sprite* a = card();
    eng::Sprite* b = card();
    // At 60 degrees the lift is about 14.43 for depth 6, so another default depth would show in
    // the corner.
    FakeRotateY* implicitDepth = FakeRotateY::create(0.05f, 0, 60);
    FakeRotateY* explicitDepth = FakeRotateY::create(0.05f, 0, 60, 6);
    implicitDepth->start(a);
    explicitDepth->start(b);
    implicitDepth->update(1);
    explicitDepth->update(1);
    // Both actions do the same arithmetic, so the positions are compared exactly.
    EXPECT_EQ(a->getQuad().tr.position, b->getQuad().tr.position);
}

TEST_F(FlipActionsTest, TurnOnANodeThatIsNoSpriteLogsAndDoesNothing) {
    testing_support::LogCapture log;
    eng::Node* node = eng::Node::create();
    FakeRotateY* turn = FakeRotateY::create(0.05f, 0, 90);
    turn->start(node);
    turn->update(1);
    // Both start and update ran on the plain node, yet the message may appear only once.
    EXPECT_EQ(log.count("Assert failed: this action can be used only with sprite"), 1);
}

TEST_F(FlipActionsTest, OrbitsTurnClockwiseAboutTheCentre) {
    eng::Node* mover = eng::Node::create();
    eng::Node* turner = eng::Node::create();
    mover->setPosition(10, 0);
    turner->setPosition(10, 0);
    auto* move = MoveAroundBy::create(1, 90, Vec2(0, 0));
    auto* turn = RotateAroundBy::create(1, 90, Vec2(0, 0));
    move->start(mover);
    turn->start(turner);
    move->update(1);
    turn->update(1);
    EXPECT_NEAR(mover->getPositionX(), 0, kTolerance);
    // With y pointing up, a clockwise quarter turn takes (10, 0) to (0, -10). Both actions move
    // the node, but only RotateAroundBy turns it as well.
    EXPECT_NEAR(mover->getPositionY(), -10, kTolerance);
    EXPECT_EQ(mover->getRotation(), 0);
    EXPECT_NEAR(turner->getPositionY(), -10, kTolerance);
    EXPECT_FLOAT_EQ(turner->getRotation(), 90);
}

TEST_F(FlipActionsTest, OrbitToFormsTakeTheShortWayToTheirAngle) {
    eng::Node* node = eng::Node::create();
    node->setPosition(10, 0);
    node->setRotation(350);
    auto* turn = RotateAroundTo::create(1, 80, Vec2(0, 0));  // 350 -> 80 is +90
    turn->start(node);
    turn->update(1);
    EXPECT_NEAR(node->getPositionY(), -10, kTolerance);
    // The angle is not wrapped back into one circle: 350 plus 90 stays 440.
    EXPECT_FLOAT_EQ(node->getRotation(), 440);
    eng::Node* other = eng::Node::create();
    other->setPosition(10, 0);
    auto* move = MoveAroundTo::create(1, -90, Vec2(0, 0));
    move->start(other);
    move->update(1);
    // A negative angle runs counterclockwise, so this node ends above the centre.
    EXPECT_NEAR(other->getPositionY(), 10, kTolerance);
}

TEST_F(FlipActionsTest, RunsOnTheFrameLoopLikeAnyAction) {
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = card();
    scene->addChild(sprite);
    // Here the frame loop makes the start and update calls that the other tests make by hand, so
    // the sprite has to be in the running scene.
    sprite->runAction(FakeRotateY::create(0.05f, 0, 90));
    step(3);
    expectCorner(sprite->getQuad().tl, 100, 280 - 100.0f / 6);
    // The action must be both finished and removed after the three frames.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
