// The menu screens on the common base: background, pictures, titles, buttons and child order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreenTestSupport.h"
#include "common/manager/core/SoundManager.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/NetworkLayer.h"
#include "controller/Scenes/SettingsLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/ToggleButton.h"

namespace {

using eng::Vec2;
using screen_test::kH;
using screen_test::kW;

// Builds each menu screen and compares its child list, node by node, with the expected pictures,
// titles, buttons and positions. The order of children is part of the contract: two background
// nodes, then the screen's own nodes, then 76 dots. expectBaseAndDots checks the shared parts and
// returns only the screen's own nodes, so most tests count from the first picture. Where a test
// reads getChildren() directly, the same node sits two places further on. The last test puts a
// screen on stage and checks the drawing order as well.
const Vec2 kCentre(0.5f, 0.5f);

class MenuScreensLayoutTest : public screen_test::ScreenTest {
  protected:
    // The base's two background children, then those at z 0, then the 76 dots.
    static std::vector<eng::Node*> expectBaseAndDots(const eng::Node* layer,
                                                     std::size_t ownChildren) {
        const std::vector<eng::Node*>& children = layer->getChildren();
        EXPECT_EQ(children.size(), 2 + ownChildren + 76);
        // The check above reports a wrong count but does not stop, and a fatal check cannot be
        // used in a function that returns a value. The empty result makes the caller's own size
        // check end the test before it indexes nodes. For the settings screen the count is 2 + 13
        // + 76 = 91.
        if (children.size() != 2 + ownChildren + 76)
            return {};
        auto* sky = dynamic_cast<eng::ColorLayer*>(children[0]);
        EXPECT_NE(sky, nullptr);
        if (sky != nullptr) {
            EXPECT_EQ(sky->getColor(), eng::Rgb(129, 199, 238));
            EXPECT_EQ(sky->getOpacity(), 255);
            EXPECT_EQ(sky->getContentSize(), eng::Size(kW, kH));
            EXPECT_EQ(sky->getPosition(), Vec2(0, 0));
        }
        // Its centre on the lower-left corner: only the upper-right quarter shows.
        expectPicture(children[1], "squares.png", kCentre, Vec2(0, 0), 1);
        // The background and the screen's own nodes share z 0, so among themselves they draw in
        // the order they were added. The dots are checked for z 500 in expectDotRows.
        for (std::size_t i = 0; i < 2 + ownChildren; ++i)
            EXPECT_EQ(children[i]->getLocalZOrder(), 0) << i;
        expectDotRows(layer, kH - 120);
        // Drops the two background nodes in front and the dots behind, so nodes[0] is children[2].
        return std::vector<eng::Node*>(children.begin() + 2, children.begin() + 2 + ownChildren);
    }

    static void expectToggle(const eng::Node* node, const std::string& title, Vec2 position,
                             bool pressed) {
        auto* toggle = dynamic_cast<const ToggleButton*>(node);
        // A fatal failure returns from this helper only. The test that called it goes on to its
        // next node, so the title is printed to tell the switches apart.
        ASSERT_NE(toggle, nullptr) << title;
        EXPECT_EQ(toggle->getTTFTitle()->getString(), title);
        EXPECT_EQ(toggle->getScale(), 1.0f);
        EXPECT_EQ(toggle->getPosition(), position) << title;
        EXPECT_EQ(toggle->isPressed(), pressed) << title;
        // The pressed side is the current state and takes no touches; only the other side can be
        // tapped.
        EXPECT_EQ(toggle->isTouchEnabled(), !pressed) << title;
    }
};

TEST_F(MenuScreensLayoutTest, TheSettingsScreenOfAFreshInstallShowsBothSwitchesOn) {
    SettingsLayer* layer = SettingsLayer::create();
    ASSERT_NE(layer, nullptr);
    const std::vector<eng::Node*> nodes = expectBaseAndDots(layer, 13);
    ASSERT_EQ(nodes.size(), 13u);
    expectPicture(nodes[0], "lighthouse@2x.png", Vec2(1, 0), Vec2(kW, 0));
    // The anchor point is the picture's upper-left corner, set at (-60, 680), so the picture is
    // cut off by the left and top edges of the 960 by 640 window.
    expectPicture(nodes[1], "anchor@2x.png", Vec2(0, 1), Vec2(-60, kH + 40));
    expectHeading(nodes[2], "Settings", Vec2(kW / 2, kH - 40));
    expectPicture(nodes[3], "bell@2x.png", Vec2(0.5f, 1), Vec2(kW / 2, kH - 200));
    expectHeading(nodes[4], "Music", Vec2(kW / 2 - 200, kH / 2));
    expectHeading(nodes[5], "Sound", Vec2(kW / 2 + 200, kH / 2));
    // The arrows stand at (280, 185) and (680, 185). Each has Off 120 to its left and On 120 to
    // its right, so the music switches are at x 160 and 400, the sound switches at 560 and 800.
    const Vec2 musicArrow(kW / 2 - 200, kH / 2 - 135), soundArrow(kW / 2 + 200, kH / 2 - 135);
    expectPicture(nodes[6], "arrow@2x.png", kCentre, musicArrow);
    expectPicture(nodes[7], "arrow@2x.png", kCentre, soundArrow);
    // Zero degrees stands for On and 180 for Off, as the stored switches test below shows for both
    // arrows.
    EXPECT_EQ(nodes[6]->getRotation(), 0);
    EXPECT_EQ(nodes[7]->getRotation(), 0);
    expectCloseButton(nodes[8]);
    expectToggle(nodes[9], "Off", musicArrow - Vec2(120, 0), false);
    expectToggle(nodes[10], "On", musicArrow + Vec2(120, 0), true);
    expectToggle(nodes[11], "Off", soundArrow - Vec2(120, 0), false);
    expectToggle(nodes[12], "On", soundArrow + Vec2(120, 0), true);
}

TEST_F(MenuScreensLayoutTest, TheSettingsScreenShowsTheStoredSwitches) {
    struct Case {
        bool musicOn, soundOn;
    };
    // Both switches on is left to the fresh install test. The two mixed cases would catch music
    // and sound being swapped, which equal values could not.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn << ", sound " << c.soundOn);
        // The switches are set before the layer is created, because the screen takes its arrows
        // and pressed sides from them while it is being built.
        SoundManager::setBackgroundEnabled(c.musicOn);
        SoundManager::setSoundEnabled(c.soundOn);
        SettingsLayer* layer = SettingsLayer::create();
        // This is the full child list, so the music arrow is 8 here but 6 in the test above. For
        // music off and sound on, node 8 is at 180 and node 9 at 0, with nodes 11 and 14 pressed.
        const std::vector<eng::Node*>& nodes = layer->getChildren();
        EXPECT_EQ(nodes[8]->getRotation(), c.musicOn ? 0 : 180);  // the music arrow
        EXPECT_EQ(nodes[9]->getRotation(), c.soundOn ? 0 : 180);
        EXPECT_EQ(dynamic_cast<ToggleButton*>(nodes[11])->isPressed(), !c.musicOn);  // Off
        EXPECT_EQ(dynamic_cast<ToggleButton*>(nodes[12])->isPressed(), c.musicOn);   // On
        EXPECT_EQ(dynamic_cast<ToggleButton*>(nodes[13])->isPressed(), !c.soundOn);
        EXPECT_EQ(dynamic_cast<ToggleButton*>(nodes[14])->isPressed(), c.soundOn);
    }
}

TEST_F(MenuScreensLayoutTest, TheContactScreenShowsTheWhaleAndFourLinkButtons) {
    ContactLayer* layer = ContactLayer::create();
    ASSERT_NE(layer, nullptr);
    const std::vector<eng::Node*> nodes = expectBaseAndDots(layer, 7);
    ASSERT_EQ(nodes.size(), 7u);
    expectPicture(nodes[0], "whale@2x.png", Vec2(0, 0), Vec2(0, 150));
    expectHeading(nodes[1], "Contact", Vec2(kW / 2, kH - 40));
    // The four links form a grid with columns at x 360 and 600 and rows at y 360 and 200. Their
    // order here is also the order in which the navigation tests tap them.
    expectButton(nodes[2], "mail_button_normal@2x.png", "mail_button_selected@2x.png", kCentre,
                 Vec2(kW / 2 - 120, kH / 2 + 40));
    expectButton(nodes[3], "fb_button_normal@2x.png", "fb_button_selected@2x.png", kCentre,
                 Vec2(kW / 2 + 120, kH / 2 + 40));
    expectButton(nodes[4], "instagram_button_normal@2x.png", "instagram_button_selected@2x.png",
                 kCentre, Vec2(kW / 2 - 120, kH / 2 - 120));
    expectButton(nodes[5], "twitter_button_normal@2x.png", "twitter_button_selected@2x.png",
                 kCentre, Vec2(kW / 2 + 120, kH / 2 - 120));
    expectCloseButton(nodes[6]);
}

TEST_F(MenuScreensLayoutTest, TheNetworkScreenShowsTheMermaidTheSharkAndTwoButtons) {
    NetworkLayer* layer = eng::createAutoreleased<NetworkLayer>();
    ASSERT_NE(layer, nullptr);
    // Two pictures, the title, two buttons and the close button make six. The two buttons share
    // one row at y 270.
    const std::vector<eng::Node*> nodes = expectBaseAndDots(layer, 6);
    ASSERT_EQ(nodes.size(), 6u);
    expectPicture(nodes[0], "mermaid@2x.png", Vec2(1, 0), Vec2(kW + 120, 30));
    expectPicture(nodes[1], "shark@2x.png", Vec2(0, 1), Vec2(-10, kH - 180));
    expectHeading(nodes[2], "Network", Vec2(kW / 2, kH - 40));
    expectButton(nodes[3], "twitter_button_normal@2x.png", "twitter_button_selected@2x.png",
                 kCentre, Vec2(kW / 2 - 120, kH / 2 - 50));
    expectButton(nodes[4], "fb_button_normal@2x.png", "fb_button_selected@2x.png", kCentre,
                 Vec2(kW / 2 + 120, kH / 2 - 50));
    expectCloseButton(nodes[5]);
}

TEST_F(MenuScreensLayoutTest, OnStageTheSkyFillsTheWindowAndTheDotsDrawAboveTheTitle) {
    ContactLayer* layer = ContactLayer::create();
    pushScreen(layer);
    // pushScreen has already run a frame, so the list holds what was drawn with this screen on
    // stage.
    const std::vector<eng::Node*>& drawn = eng::Director::instance().getLastDrawList();
    const std::vector<eng::Node*>& children = layer->getChildren();
    const auto drawIndex = [&drawn](const eng::Node* node) {
        // A node that was not drawn gets the list's size as its index, which is larger than the
        // index of a drawn one.
        return std::find(drawn.begin(), drawn.end(), node) - drawn.begin();
    };
    EXPECT_TRUE(wasDrawn(children[0]));
    EXPECT_LT(drawIndex(children[0]), drawIndex(children[1]));      // the pattern over the colour
    // Child 3 is the title: two background nodes and the whale come before it. The last child is a
    // dot, whose z of 500 puts it above the title.
    EXPECT_LT(drawIndex(children[3]), drawIndex(children.back()));  // the title under the dots
}

}  // namespace
