// Scroll views: bounds, dragging, jumps, edge events and buttons inside them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "support/PictureFolderTest.h"

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::ScrollView;
using Phase = eng::HeadlessLoop::Phase;
using Event = ScrollView::EventType;
using Events = std::vector<Event>;

// The road map's shape: a 960 x 640 window onto a 3256-high map; the top shows at y -2616.
class ScrollViewTest : public testing_support::EngineTest {
  protected:
    // The inner container is positioned by its lower left corner, so its y runs from window height
    // minus map height (top showing) up to 0 (bottom showing). Scrolling down the map therefore
    // raises y towards 0.
    static constexpr float kTop = 640 - 3256;

    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        view = ScrollView::create();
        view->setContentSize(Size(960, 640));
        view->setInnerContainerSize(Size(960, 3256));
        scene->addChild(view);
        // Scrolling events are only counted, while every other kind is kept in order of arrival. A
        // test can then compare `edges` exactly, without the per-move events in between.
        view->addEventListener([this](eng::Object* sender, Event type) {
            EXPECT_EQ(sender, view);
            if (type != Event::Scrolling)
                edges.push_back(type);
            else
                ++scrolls;
        });
    }
    void touch(Phase phase, Vec2 scenePoint) {
        // Tests think in scene coordinates, while the loop is fed points in UI coordinates. The
        // step after each queued touch lets it take effect before the next one is queued.
        loop.queueTouch(phase, 0, eng::Director::instance().convertToUI(scenePoint));
        step();
    }
    // A finger from `from` moving by `by` in `steps` moves, then lifted.
    void drag(Vec2 from, Vec2 by, int steps = 4) {
        touch(Phase::Began, from);
        // Each point is computed from `from`, not from the previous point, so rounding does not
        // add up. A drag by 300 in four steps visits 75, 150, 225 and 300. The cast matters,
        // because `i / steps` in integers would be 0 until the last step.
        for (int i = 1; i <= steps; ++i)
            touch(Phase::Moved, from + by * (static_cast<float>(i) / steps));
        // The last move already reached this point, so lifting the finger adds no distance.
        touch(Phase::Ended, from + by);
    }
    float innerY() const { return view->getInnerContainer()->getPositionY(); }

    eng::Scene* scene = nullptr;
    ScrollView* view = nullptr;
    Events edges;
    int scrolls = 0;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndFollowsTheFinger) {
    EXPECT_EQ(innerY(), kTop);
    EXPECT_EQ(view->getInnerContainerSize(), Size(960, 3256));
    // Four moves of 75 give four Scrolling events; putting the finger down and lifting it give
    // none. The view stops at -2316, away from both ends, so no edge is reported.
    drag(Vec2(480, 200), Vec2(0, 300));
    EXPECT_EQ(innerY(), kTop + 300);
    EXPECT_EQ(scrolls, 4);
    EXPECT_TRUE(edges.empty());
}

TEST_F(ScrollViewTest, ClampsAtBothEdgesAndReportsArrivingThere) {
    drag(Vec2(480, 100), Vec2(0, 500));
    // The second drag starts at the same point as the first, yet the offsets add up: -2616 + 500 +
    // 500 = -1616. The view follows the finger's movement, not its absolute position.
    drag(Vec2(480, 100), Vec2(0, 500));  // a finger lifted and put down again
    EXPECT_EQ(innerY(), kTop + 1000);
    // Moves of 500 take y from -1616 to -2116 and then -2616, the limit. The last two moves have
    // nowhere to go, and the arrival is reported once.
    drag(Vec2(480, 600), Vec2(0, -2000));  // well past the top
    EXPECT_EQ(innerY(), kTop);
    EXPECT_EQ(edges, Events({Event::ScrolledToTop}));
    int before = scrolls;
    drag(Vec2(480, 600), Vec2(0, -300));  // pressing against the top moves nothing
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(edges, Events({Event::ScrolledToTop}));

    // At 90 percent y is about -261.6, so moves of 100 pass 0 on the third one and are clamped
    // there.
    view->jumpToPercentVertical(90);
    drag(Vec2(480, 100), Vec2(0, 400));
    EXPECT_EQ(innerY(), 0);
    EXPECT_EQ(edges, Events({Event::ScrolledToTop, Event::ScrolledToBottom}));
}

TEST_F(ScrollViewTest, JumpsToAPercentageOfTheRange) {
    // The expected y is kTop * (1 - percent / 100): 85 gives -2616 * 0.15 = -392.4. Percentages
    // outside 0 to 100 act as the nearer end.
    const struct {
        float percent;
        float y;
    } cases[] = {{0, kTop}, {100, 0}, {50, kTop / 2}, {85, kTop * 0.15f}, {-5, kTop}, {120, 0}};
    for (const auto& c : cases) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(innerY(), c.y) << c.percent;
    }
    // The loop above ended at the bottom, so the view first goes to the middle. Both jumps that
    // follow are then real arrivals at an edge.
    view->jumpToPercentVertical(50);
    edges.clear();
    view->jumpToPercentVertical(100);
    view->jumpToPercentVertical(0);
    EXPECT_EQ(edges, Events({Event::ScrolledToBottom, Event::ScrolledToTop}));
}

TEST_F(ScrollViewTest, ResizingKeepsTheTopInPlaceAndTheInnerAtLeastTheWindow) {
    // With the top showing, y has to drop from -2616 to -3360 as the map grows, or the view would
    // slip down the map.
    view->setInnerContainerSize(Size(960, 4000));
    EXPECT_EQ(innerY(), 640 - 4000);
    view->jumpToPercentVertical(100);
    // A height of 300 is raised to the window's 640, which leaves 640 - 640 = 0 as the one
    // possible y.
    view->setInnerContainerSize(Size(960, 300));
    EXPECT_EQ(view->getInnerContainerSize(), Size(960, 640));
    EXPECT_EQ(innerY(), 0);
    // The single event comes from the jump to 100 percent; neither resize reports an edge.
    EXPECT_TRUE(edges.size() == 1 && edges[0] == Event::ScrolledToBottom);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    eng::Node* marker = eng::Node::create();
    view->addChild(marker, 3);
    EXPECT_EQ(marker->getParent(), view->getInnerContainer());
    EXPECT_EQ(marker->getLocalZOrder(), 3);
    view->removeChild(marker);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, HearsNothingWhilePausedOrNotTouchEnabled) {
    auto& dispatcher = eng::Director::instance().getEventDispatcher();
    // The flag extends the pause to the scene's descendants, which is how it reaches the view.
    dispatcher.pauseEventListenersForTarget(scene, true);
    drag(Vec2(480, 200), Vec2(0, 300));
    dispatcher.resumeEventListenersForTarget(scene, true);
    // Listeners are running again by now, so the second drag tests the touch flag alone.
    view->setTouchEnabled(false);
    drag(Vec2(480, 200), Vec2(0, 300));
    EXPECT_EQ(innerY(), kTop);
    EXPECT_EQ(scrolls, 0);
}

// A button on the map at (480, 300) of the window while the top shows.
class ScrollViewButtonTest : public ScrollViewTest {
  protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        button = eng::ui::Button::create();
        button->setContentSize(Size(100, 100));
        // The position is in the inner container's coordinates: 300 + 2616 = 2916, which appears
        // at window height 300 while y is -2616.
        button->setPosition(480, 300 - kTop);
        view->addChild(button);
        button->addTouchEventListener([this](eng::Object*, Type type) { heard.push_back(type); });
    }
    using Type = eng::ui::Widget::TouchEventType;
    eng::ui::Button* button = nullptr;
    std::vector<Type> heard;
};

TEST_F(ScrollViewButtonTest, ATapOnAButtonStaysTheButtons) {
    // Moves to 3 and 6 above the start are too small for the view to take the touch, so the button
    // hears it through to Ended.
    drag(Vec2(480, 300), Vec2(0, 6), 2);  // a finger's jitter
    EXPECT_EQ(heard, std::vector<Type>({Type::Began, Type::Moved, Type::Moved, Type::Ended}));
    EXPECT_EQ(innerY(), kTop);
}

TEST_F(ScrollViewButtonTest, ADragFromAButtonScrollsAndCancelsIt) {
    drag(Vec2(480, 300), Vec2(0, 200), 4);
    // The first move of 50 takes the touch over; from then on the view follows the finger.
    EXPECT_EQ(heard, std::vector<Type>({Type::Began, Type::Cancelled}));
    // The move that triggers the takeover counts too: all 200 are scrolled, not just the 150 after
    // it.
    EXPECT_EQ(innerY(), kTop + 200);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollViewButtonTest, APausedViewLeavesTheButtonItsTouch) {
    auto& dispatcher = eng::Director::instance().getEventDispatcher();
    // Without the flag only the view itself is paused, and the button inside it still hears
    // touches.
    dispatcher.pauseEventListenersForTarget(view, false);
    drag(Vec2(480, 300), Vec2(0, 60), 2);
    // No view takes the touch over here. The Cancelled comes from lifting the finger 60 above the
    // start, which no longer counts as a tap.
    EXPECT_EQ(heard, std::vector<Type>({Type::Began, Type::Moved, Type::Moved, Type::Cancelled}));
    EXPECT_EQ(innerY(), kTop);
}

using ScrollViewBackgroundTest = testing_support::PictureFolderTest;

TEST_F(ScrollViewBackgroundTest, ColourFillsTheWindowUnderThePictureAtItsCentre) {
    writePng("squares.png", 64, 64);
    ScrollView* view = ScrollView::create();
    view->setBackGroundColor(eng::Rgb(129, 199, 238));
    view->setBackGroundImage("squares.png");
    // The size is set last on purpose: the picture and the colour layer must follow a later
    // resize, the picture to 960 / 2 and 640 / 2.
    view->setContentSize(Size(960, 640));
    ASSERT_NE(view->getBackGroundImage(), nullptr);
    EXPECT_EQ(view->getBackGroundImage()->getPosition(), Vec2(480, 320));
    EXPECT_EQ(view->getBackGroundColor(), eng::Rgb(129, 199, 238));
    // Drawn first the colour, then the picture, then the inner container.
    const auto& children = view->getChildren();
    ASSERT_EQ(children.size(), 3u);
    auto* colour = dynamic_cast<eng::ColorLayer*>(children[0]);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getContentSize(), Size(960, 640));
    EXPECT_EQ(colour->getColor(), eng::Rgb(129, 199, 238));
    EXPECT_EQ(children[1], view->getBackGroundImage());
    EXPECT_EQ(children[2], view->getInnerContainer());
}

}  // namespace
