// The first-run overlay: its layout on the 960 x 640 window, the touches it blocks and its
// dismissal by its one button.
#include "controller/Scenes/IntroLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Size;
using eng::Vec2;

class IntroLayerTest : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        // Has to come first, because the scene used below is set up by the base fixture.
        DialogTest::SetUp();
        covered = eng::Layer::create();
        scene->addChild(covered);
        // A button of the covered layer, under the dim strips in the middle of the window.
        coveredButton = QNButton::create("no_moves_dialog/new_game_button@2x.png", "");
        coveredButton->setPosition(480, 320);
        // Only the end of a touch is counted, so one complete tap adds one and not one for each
        // phase.
        coveredButton->addClickListener([this](eng::Object*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::Ended)
                ++coveredTaps;
        });
        covered->addChild(coveredButton);
        // A layer-wide listener behind its buttons, as a scrolling map has.
        auto* listener = eng::TouchOneByOneListener::create();
        // Counts the touches that no button took first. Returning true claims the touch for this
        // listener.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++coveredTouches;
            return true;
        };
        eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, covered);
    }

    // The overlay as the road map places it.
    IntroLayer* addOverlay() {
        IntroLayer* overlay = IntroLayer::create();
        overlay->setPosition(0, 0);
        overlay->setAnchorPoint(Vec2(0, 0));
        // The high order puts the overlay above the covered button, which was added with the
        // default one.
        covered->addChild(overlay, 1000);
        return overlay;
    }

    // The button is the overlay's first child; the strips, the arrow and the label follow it.
    static QNButton* buttonOf(IntroLayer* overlay) {
        return dynamic_cast<QNButton*>(overlay->getChildren().at(0));
    }

    eng::Layer* covered = nullptr;
    QNButton* coveredButton = nullptr;
    int coveredTaps = 0;
    int coveredTouches = 0;
};

TEST_F(IntroLayerTest, LaysOutTheButtonStripsArrowAndLabel) {
    IntroLayer* overlay = addOverlay();
    EXPECT_TRUE(overlay->isSwallowsTouches());
    EXPECT_FALSE(overlay->getCallback());
    const std::vector<eng::Node*>& children = overlay->getChildren();
    ASSERT_EQ(children.size(), 7u);
    for (eng::Node* child : children)
        EXPECT_EQ(child->getLocalZOrder(), 0);

    // The button picture is 200 x 200, shown at half size 70 units in from the corner.
    QNButton* button = buttonOf(overlay);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPictureFile(eng::ui::Button::Look::Normal),
              "intro_screen/intro_cicle@2x.png");
    EXPECT_EQ(button->getPictureFile(eng::ui::Button::Look::Pressed),
              "intro_screen/intro_cicle@2x.png");
    // The content size is that of the unscaled picture; the bounding box below has the scale and
    // the anchor worked in.
    EXPECT_EQ(button->getContentSize(), Size(200, 200));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(button->getScale(), 0.5f);
    EXPECT_EQ(button->getPosition(), Vec2(890, 70));
    // At half size the button is 100 x 100. Its anchor is the lower right corner, so it reaches
    // from 890 - 100 = 790 to 890 across and from 70 to 170 upwards.
    EXPECT_EQ(button->getBoundingBox(), eng::Rect(790, 70, 100, 100));

    struct Strip {
        const char* name;
        Vec2 position;
        Size size;
    };
    // The strips leave out exactly the button's box and cover the rest without overlap. Across,
    // 790 + 100 + 70 = 960; upwards, 70 + 100 + 470 = 640.
    const Strip strips[] = {
        {"bottom", Vec2(0, 0), Size(960, 70)},
        {"left", Vec2(0, 70), Size(790, 100)},
        {"right", Vec2(890, 70), Size(70, 100)},
        {"top", Vec2(0, 170), Size(960, 470)},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(strips[i].name);
        // Child 0 is the button, so strip i is child i + 1.
        auto* strip = dynamic_cast<eng::ColorLayer*>(children[i + 1]);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getPosition(), strips[i].position);
        EXPECT_EQ(strip->getContentSize(), strips[i].size);
        EXPECT_EQ(strip->getColor(), eng::Rgb(30, 30, 30));
        // 153 of 255 is an opacity of 0.6.
        EXPECT_EQ(strip->getOpacity(), 153);
    }

    auto* arrow = dynamic_cast<eng::Sprite*>(children[5]);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow->getTexture(), nullptr);
    EXPECT_EQ(arrow->getContentSize(), Size(200, 100));
    EXPECT_EQ(arrow->getScale(), 0.5f);
    EXPECT_EQ(arrow->getAnchorPoint(), Vec2(1, 0));
    // The lower right corner. At half size the arrow is 100 wide and covers x from 665 to 765,
    // ending 25 short of the button.
    EXPECT_EQ(arrow->getPosition(), Vec2(765, 110));

    auto* label = dynamic_cast<eng::Label*>(children[6]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Click here");
    EXPECT_EQ(label->getSystemFontName(), "Dosis-SemiBold.otf");
    EXPECT_EQ(label->getSystemFontSize(), 40);
    EXPECT_EQ(label->getTextColor(), eng::Rgba(255, 255, 255, 255));
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(1, 0));
    // Also the lower right corner, so the text grows to the left and ends 15 before the arrow
    // begins.
    EXPECT_EQ(label->getPosition(), Vec2(650, 105));

    // Whether a node was drawn can only be told after a frame.
    step();
    EXPECT_TRUE(wasDrawn(button));
    EXPECT_TRUE(wasDrawn(label));
}

TEST_F(IntroLayerTest, OnlyItsButtonTakesTouchesUntilTapped) {
    IntroLayer* overlay = addOverlay();
    int callbacks = 0;
    // Dismissal has a fixed order: the covered layer's listeners are resumed, then the callback
    // runs, then the overlay leaves its parent. A callback may therefore still use the overlay.
    overlay->setCallback([&] {
        ++callbacks;
        // Still there, and the covered layer already hears touches again.
        EXPECT_EQ(overlay->getParent(), covered);
        EXPECT_FALSE(eng::Director::instance()
                         .getEventDispatcher()
                         .getListenersForTarget(coveredButton)
                         .at(0)
                         ->isPaused());
    });
    step();

    tap(coveredButton);
    loop.queueTap(Vec2(100, 100));  // the top strip, far from every button
    step(2);
    // One tap was aimed at the covered button and one at empty space, so neither of the covered
    // listeners may have heard anything.
    EXPECT_EQ(coveredTaps, 0);
    EXPECT_EQ(coveredTouches, 0);
    EXPECT_EQ(callbacks, 0);

    overlay->retain();  // to look at it after it is gone
    tap(buttonOf(overlay));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(overlay->getParent(), nullptr);
    // The parent's reference went with the removal, and what is left is the one retained above.
    EXPECT_EQ(overlay->referenceCount(), 1u);
    overlay->release();
    // The earlier blocked taps made no sound; the single click comes from the overlay's button.
    EXPECT_EQ(soundsStarted(), std::vector<std::string>{"button_click.mp4"});

    tap(coveredButton);
    loop.queueTap(Vec2(100, 100));
    step(2);
    // The same two taps as before now count one each. The button keeps its tap to itself, so the
    // layer-wide listener hears only the other.
    EXPECT_EQ(coveredTaps, 1);
    EXPECT_EQ(coveredTouches, 1);
}

TEST_F(IntroLayerTest, ATapWithoutACallbackStillDismissesIt) {
    IntroLayer* overlay = addOverlay();
    step();
    tap(buttonOf(overlay));
    // The overlay has gone and the button is the only child left, although no callback was set.
    ASSERT_EQ(covered->getChildrenCount(), 1u);
    EXPECT_EQ(covered->getChildren()[0], coveredButton);
    tap(coveredButton);
    EXPECT_EQ(coveredTaps, 1);
}

}  // namespace
