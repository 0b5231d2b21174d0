// Nodes: drawing order, placement, transforms and opacity.
#include <gtest/gtest.h>

#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::Size;
using eng::Vec2;

// Builds small node trees and checks what the director last drew, which children are left after a
// removal, and where boxes and points end up. Tests about drawing step a frame first, because the
// draw list is read from the last frame. Those about placement, opacity and quads read the node
// directly, with no scene running. The y axis points up throughout, so a clockwise turn takes a
// point on the right downwards.
class NodeTest : public testing_support::EngineTest {};

TEST_F(NodeTest, ZOrderThenArrivalDecidesDrawingOrder) {
    eng::Scene* scene = runScene();
    Node* back = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* front = Node::create();
    // Added out of order, so the expected list can only come from sorting by z, with `first` and
    // `second` kept in order of arrival.
    scene->addChild(front, 5);
    scene->addChild(first, 0);
    scene->addChild(second, 0);
    scene->addChild(back, -1);
    step();
    // The scene itself is drawn after its children with a negative z and before the rest.
    std::vector<Node*> expected{back, scene, first, second, front};
    EXPECT_EQ(eng::Director::instance().getLastDrawList(), expected);

    first->setLocalZOrder(1);  // now after second; re-ordering counts as a new arrival
    second->setLocalZOrder(1);
    step();
    expected = {back, scene, first, second, front};
    EXPECT_EQ(eng::Director::instance().getLastDrawList(), expected);
}

TEST_F(NodeTest, AChildAddedWithoutAZOrderKeepsItsOwn) {
    eng::Scene* scene = runScene();
    Node* top = Node::create();
    top->setLocalZOrder(1000);
    Node* overridden = Node::create();
    overridden->setLocalZOrder(1000);
    Node* plain = Node::create();
    scene->addChild(top);
    // A z passed to addChild() replaces the child's own, so 1000 becomes 3 here, while the calls
    // without one leave it alone.
    scene->addChild(overridden, 3);
    scene->addChild(plain);
    EXPECT_EQ(top->getLocalZOrder(), 1000);
    EXPECT_EQ(overridden->getLocalZOrder(), 3);
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    step();
    std::vector<Node*> expected{scene, plain, overridden, top};
    EXPECT_EQ(eng::Director::instance().getLastDrawList(), expected);
}

// A node that, on leaving the stage, removes a sibling or re-orders its parent's children, as a
// screen may when it goes.
class SiblingRemover : public Node {
  public:
    static SiblingRemover* create() { return eng::createAutoreleased<SiblingRemover>(); }
    // Not owned. Null selects the other behaviour, in which the exit merely makes the parent sort
    // its children.
    Node* sibling = nullptr;
    // Runs while the parent is in the middle of removing this node. Either change shifts the
    // node's place in the child list, so a parent that relied on a place noted earlier would take
    // out the wrong child.
    void onExit() override {
        if (sibling != nullptr)
            sibling->removeFromParent();
        if (getParent() != nullptr)
            getParent()->getChildren();  // sorts them after a z change this frame
        Node::onExit();
    }
};

TEST_F(NodeTest, RemovingAChildWhoseExitChangesItsSiblingsRemovesThatChild) {
    struct Case {
        const char* what;
        bool removeSibling;
        bool removeAll;
    };
    const Case cases[] = {
        {"exit removes an earlier sibling", true, false},
        {"exit sorts the children", false, false},
        {"all children, exit removes an earlier sibling", true, true},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so each starts again with an empty director and a new
        // scene.
        eng::Director::instance().reset();
        eng::Scene* scene = runScene();
        Node* earlier = Node::create();
        auto* leaving = SiblingRemover::create();
        leaving->retain();  // to look at it once removed
        Node* later = Node::create();
        scene->addChild(earlier, 0);
        scene->addChild(leaving, 0);
        scene->addChild(later, 0);
        // Ends the pool's hold on the nodes, so a sibling removed during the exit is really
        // destroyed in the midst of the removal.
        step();
        if (c.removeSibling)
            leaving->sibling = earlier;
        else
            later->setLocalZOrder(-1);  // sorted in front of the others at the next look
        if (c.removeAll) {
            scene->removeAllChildrenWithCleanup(true);
            EXPECT_TRUE(scene->getChildren().empty()) << c.what;
        } else {
            scene->removeChild(leaving, true);
            // `leaving` starts at place 1. With `earlier` gone it moves to 0 and `later` takes
            // place 1; after the sort it moves to 2 and `earlier` takes place 1. Removing by the
            // old place would leave a different list in both cases.
            const std::vector<Node*> left =
                c.removeSibling ? std::vector<Node*>{later} : std::vector<Node*>{later, earlier};
            EXPECT_EQ(scene->getChildren(), left) << c.what;
        }
        EXPECT_EQ(leaving->getParent(), nullptr) << c.what;
        leaving->release();
        step();
    }
}

TEST_F(NodeTest, InvisibleSubtreesAreNotDrawn) {
    eng::Scene* scene = runScene();
    Node* parent = Node::create();
    parent->addChild(Node::create());
    scene->addChild(parent);
    parent->setVisible(false);
    step();
    // Just the scene is left: the child is visible itself but goes with its hidden parent.
    EXPECT_EQ(eng::Director::instance().getLastDrawList().size(), 1u);
}

TEST_F(NodeTest, AnchorScaleAndRotationPlaceTheBoundingBox) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 100);
    // The position marks the anchor, here the centre: 200 - 50 = 150 and 100 - 25 = 75.
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 75, 100, 50));
    node->setScale(2);
    // Scaling keeps the anchor point still, so the doubled box grows evenly around (200, 100).
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 50, 200, 100));
    node->setScale(1);
    node->setRotation(90);
    Rect turned = node->getBoundingBox();
    // The quarter turn swaps the sides to 50 x 100, so the box starts at 200 - 25 = 175 and 100 -
    // 50 = 50.
    EXPECT_NEAR(turned.minX(), 175, 1e-3);
    EXPECT_NEAR(turned.minY(), 50, 1e-3);
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
}

TEST_F(NodeTest, RotationIsClockwise) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setPosition(10, 0);
    parent->setRotation(90);
    Vec2 world = child->convertToWorldSpace(Vec2());
    EXPECT_NEAR(world.x, 0, 1e-4);
    EXPECT_NEAR(world.y, -10, 1e-4);
}

TEST_F(NodeTest, LayersArePlacedByTheirLowerLeftCorner) {
    eng::ColorLayer* layer = eng::ColorLayer::create(eng::Rgba(16, 16, 16, 76), 200, 100);
    layer->setPosition(-480, -320);
    // Position places the corner although scaling below works about the centre, which lies at
    // (-380, -270). Doubled to 400 x 200 around it, the box starts at (-580, -370).
    EXPECT_EQ(layer->getBoundingBox(), Rect(-480, -320, 200, 100));
    layer->setScale(2);  // about the centre
    EXPECT_EQ(layer->getBoundingBox(), Rect(-580, -370, 400, 200));
    EXPECT_EQ(eng::ColorLayer::create()->getContentSize(), Size(960, 640));
}

TEST_F(NodeTest, PointConversionsRoundTrip) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(50, 60);
    parent->setScale(2);
    child->setPosition(5, 5);
    Vec2 world = child->convertToWorldSpace(Vec2(1, 1));
    // Child first, then parent: (1 + 5) * 2 + 50 = 62 and (1 + 5) * 2 + 60 = 72.
    EXPECT_EQ(world, Vec2(62, 72));
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    eng::Sprite* child = eng::Sprite::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, which gives 64.
    // The quad's colour carries this displayed value, not the child's own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getQuad().tl.colour.a, 64);
}

TEST_F(NodeTest, SpriteQuadIsTheContentRectangleUntilSet) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(eng::Texture::create(200, 280));
    const eng::Quad& quad = sprite->getQuad();
    EXPECT_EQ(sprite->getContentSize(), Size(200, 280));
    EXPECT_EQ(quad.tl.position, Vec2(0, 280));
    EXPECT_EQ(quad.bl.position, Vec2(0, 0));
    EXPECT_EQ(quad.tr.position, Vec2(200, 280));
    EXPECT_EQ(quad.br.position, Vec2(200, 0));
    // Changes a copy, and the sprite takes it over in setQuad(). Moving both left corners to x 100
    // must leave their heights alone.
    eng::Quad edgeOn = quad;
    edgeOn.tl.position.x = edgeOn.bl.position.x = 100;
    sprite->setQuad(edgeOn);
    EXPECT_EQ(sprite->getQuad().tl.position, Vec2(100, 280));
}

TEST_F(NodeTest, FixedWidthPolicyKeepsTheWidthAndConvertsWindowPoints) {
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(Size(1920, 1080));
    director.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::FixedWidth);
    // The width fixes the scale at 1920 / 960 = 2, so the height becomes 1080 / 2 = 540 and the
    // requested 640 gives way.
    EXPECT_EQ(director.getWinSize(), Size(960, 540));
    EXPECT_EQ(director.convertFrameToView(Vec2(1920, 1080)), Vec2(960, 540));
    // convertToGL() turns the y axis round within the 540 high view: 540 - 5 = 535.
    EXPECT_EQ(director.convertToGL(Vec2(10, 5)), Vec2(10, 535));
}

}  // namespace
