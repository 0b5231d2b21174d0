// The main menu: its layout, the reveal along the dot trails, and its buttons under real touches,
// the screens they push and the return to the menu as it was left.
#include "controller/Scenes/MainMenuLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "controller/Scenes/ContactLayer.h"
#include "controller/Scenes/SettingsLayer.h"
#include "controller/Scenes/SouvenirsLayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;
using screen_test::kH;
using screen_test::kW;

// The base's two children, the wheel, dragon, compass, back button, five buttons and captions.
constexpr std::size_t kBuiltChildren = 16;
// Children 0 to 5 are the base's two, the wheel, dragon, compass and back button, so the menu
// buttons take 6 to 10 and the captions 11 to 15.
constexpr std::size_t kFirstMenuButton = 6;
constexpr std::size_t kFirstCaption = 11;
// One term for each trail, in drawing order: 49 dots in all.
constexpr int kAllDots = 12 + 13 + 12 + 12;
const Vec2 kMenuCentre(kW / 2, kH - 180);
const std::vector<std::string> kOneClick = {"button_click.mp4"};

eng::Director& director() {
    return eng::Director::instance();
}

// The tests find nodes by their place among the menu's children, so the order in which the menu
// adds them is part of what is tested. Both pointers are borrowed: the menu lives as long as its
// scene, unless a test retains it.
class MainMenuLayerTest : public screen_test::ScreenTest {
  protected:
    MainMenuLayer* openMenu() {
        menu = MainMenuLayer::create();
        menuScene = pushScreen(menu);
        // Forgets sounds started so far, so that soundsStarted() reports just what the test's own
        // taps cause.
        eng::AudioEngine::instance().clearHistory();
        return menu;
    }

    // Reveal button `i` (0 to 4: settings to contact) and its caption.
    QNButton* button(std::size_t i) const {
        return dynamic_cast<QNButton*>(menu->getChildren().at(kFirstMenuButton + i));
    }
    eng::Label* caption(std::size_t i) const {
        return dynamic_cast<eng::Label*>(menu->getChildren().at(kFirstCaption + i));
    }
    QNButton* backButton() const { return dynamic_cast<QNButton*>(menu->getChildren().at(5)); }

    // The trail dots drawn so far, in the order they appeared.
    std::vector<eng::Node*> dots() const {
        const std::vector<eng::Node*>& children = menu->getChildren();
        // Dots are appended behind the 16 built children. The result is a copy, so it does not
        // grow while the reveal goes on.
        return std::vector<eng::Node*>(children.begin() + kBuiltChildren, children.end());
    }
    bool revealed() const {
        // The last dot alone is not the end: the contact button and its caption still have to
        // shrink from 1 to 0.5. Comparing floats exactly works because 0.5 has an exact binary
        // form and the action has to land on it.
        return dots().size() == kAllDots && button(4)->getScale() == 0.5f &&
               caption(4)->getScale() == 0.5f;
    }
    void runUntilRevealed() {
        // 600 is a limit in frames, so a reveal that stalls fails the test and does not hang it.
        ASSERT_TRUE(loop.runUntil([this] { return revealed(); }, 600));
    }

    // Taps the button and expects it to push a new scene holding one layer: that layer.
    eng::Node* tapIntoScreen(const eng::Node* node) {
        tap(node);
        // The running scene is read one frame after the tap, once the push has taken effect.
        step();
        eng::Scene* running = director().getRunningScene();
        EXPECT_NE(running, menuScene);
        EXPECT_EQ(running->getChildrenCount(), 1u);
        // With any other number of children the result is null, which the callers' dynamic_cast
        // turns into a failed check.
        return running->getChildrenCount() == 1 ? running->getChildren()[0] : nullptr;
    }

    MainMenuLayer* menu = nullptr;
    eng::Scene* menuScene = nullptr;
};

TEST_F(MainMenuLayerTest, TheScreenStartsWithTheBackButtonAloneVisible) {
    // The menu is created but not pushed, so no frame runs and the state before the reveal can be
    // read.
    menu = MainMenuLayer::create();
    ASSERT_NE(menu, nullptr);
    const std::vector<eng::Node*>& nodes = menu->getChildren();
    ASSERT_EQ(nodes.size(), kBuiltChildren);
    for (const eng::Node* node : nodes)
        EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_NE(dynamic_cast<eng::ColorLayer*>(nodes[0]), nullptr);
    expectPicture(nodes[1], "squares.png", Vec2(0.5f, 0.5f), Vec2(0, 0), 1);
    expectPicture(nodes[2], "main_menu_wheel@2x.png", Vec2(0.5f, 0.5f), Vec2(300, kH - 50));
    EXPECT_EQ(nodes[2]->getNumberOfRunningActions(), 1u);
    expectPicture(nodes[3], "dragon@2x.png", Vec2(0, 0), Vec2(20, 30));
    expectPicture(nodes[4], "compass@2x.png", Vec2(1, 0.5f), Vec2(kW + 90, 60));
    expectButton(nodes[5], "back_btn_normal@2x.png", "back_btn_selected@2x.png", Vec2(0, 1),
                 Vec2(15, kH - 15));
    EXPECT_EQ(nodes[5]->getOpacity(), 255);

    // The offset is from kMenuCentre to the button; captionDrop is how far the caption's middle
    // lies below the button's.
    struct Entry {
        const char* picture;
        Vec2 offset;
        const char* caption;
        float captionDrop;
    };
    // The buttons zigzag between two rows 200 apart. Souvenirs, for example, sits at kH - 180 -
    // 200 = kH - 380 and its caption 65 lower, at kH - 445.
    const Entry entries[] = {
        {"settings@2x.png", Vec2(-360, 0), "Settings", 75},
        {"souvenir_icon@2x.png", Vec2(-180, -200), "Souvenirs", 65},
        {"network@2x.png", Vec2(0, 0), "Network", 75},
        {"leaderboard@2x.png", Vec2(180, -200), "Leaderboard", 65},
        {"contact@2x.png", Vec2(360, 0), "Contact", 75},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        SCOPED_TRACE(e.caption);
        const QNButton* menuButton = button(i);
        ASSERT_NE(menuButton, nullptr);
        EXPECT_EQ(menuButton->getPictureFile(QNButton::Look::Normal), e.picture);
        EXPECT_EQ(menuButton->getPictureFile(QNButton::Look::Pressed), "");
        EXPECT_EQ(menuButton->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Buttons and captions wait at full size and shrink to half as they pop in.
        EXPECT_EQ(menuButton->getScale(), 1.0f);
        EXPECT_EQ(menuButton->getPosition(), kMenuCentre + e.offset);
        // Invisible, picture included.
        EXPECT_EQ(menuButton->getPictureSprite()->getDisplayedOpacity(), 0);

        expectLabel(caption(i), e.caption, "Dosis-Medium.otf", 60,
                    kMenuCentre + e.offset - Vec2(0, e.captionDrop), eng::TextHAlignment::Center,
                    eng::Rgba(255, 255, 255, 255));
        EXPECT_EQ(caption(i)->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The text colour keeps its full alpha; it is the node's own opacity that hides the
        // caption.
        EXPECT_EQ(caption(i)->getOpacity(), 0);
        EXPECT_EQ(caption(i)->getScale(), 1.0f);
    }
}

TEST_F(MainMenuLayerTest, TheButtonsPopInOneByOneAlongFourTrailsOfDots) {
    openMenu();
    // The dots present when each button became opaque; the count grows by one at most a frame.
    std::array<int, 5> dotsAtPopIn{-1, -1, -1, -1, -1};
    std::size_t lastCount = 0;
    // The state is read before each step, so the first pass sees the menu as openMenu left it.
    for (int frame = 0; frame < 600 && !revealed(); ++frame) {
        for (std::size_t i = 0; i < 5; ++i) {
            // The -1 guard keeps the first frame at which the button was opaque; later frames
            // would only record larger counts.
            if (dotsAtPopIn[i] < 0 && button(i)->getOpacity() == 255)
                dotsAtPopIn[i] = static_cast<int>(dots().size());
        }
        // A jump of two or more dots in one frame would make the counts recorded above unreliable.
        ASSERT_LE(dots().size(), lastCount + 1);
        lastCount = dots().size();
        step();
    }
    ASSERT_TRUE(revealed());
    // Each button waits for the trail that leads to it, so the counts are running sums: 12, 12 +
    // 13 = 25, 25 + 12 = 37, 37 + 12 = 49.
    EXPECT_EQ(dotsAtPopIn, (std::array<int, 5>{0, 12, 25, 37, 49}));

    // The start is relative to the button the trail leaves. Each dot moves on by 11 across and dy
    // up or down.
    struct Trail {
        std::size_t from;
        Vec2 start;
        float dy;
        int count;
    };
    // Trails fall from the upper row and climb from the lower one. The first ends at (15 + 12 *
    // 11, -35 - 12 * 10) = (147, -155) from the settings button, just short of the souvenirs
    // button at (180, -200).
    const Trail trails[] = {{0, Vec2(15, -35), -10, 12},
                            {1, Vec2(20, 35), 10, 13},
                            {2, Vec2(20, -40), -10, 12},
                            {3, Vec2(15, 30), 10, 12}};
    const std::vector<eng::Node*> drawn = dots();
    // Runs on across the trails, since the dots lie in one list in drawing order; revealed() has
    // made sure there are 49.
    std::size_t next = 0;
    for (const Trail& t : trails) {
        const Vec2 start = button(t.from)->getPosition() + t.start;
        // Counting starts at 1: the start point itself gets no dot.
        for (int k = 1; k <= t.count; ++k, ++next) {
            SCOPED_TRACE(testing::Message() << "trail from " << t.from << ", dot " << k);
            expectPicture(drawn[next], "dot@2x.png", Vec2(0.5f, 0.5f),
                          start + Vec2(11.0f * k, t.dy * k));
            EXPECT_EQ(drawn[next]->getOpacity(), 255);
            EXPECT_EQ(drawn[next]->getLocalZOrder(), 0);
        }
    }
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(button(i)->getScale(), 0.5f) << i;
        // Read from the picture, to show that the button's opacity reaches the sprite that is
        // drawn.
        EXPECT_EQ(button(i)->getPictureSprite()->getDisplayedOpacity(), 255) << i;
        EXPECT_EQ(caption(i)->getScale(), 0.5f) << i;
        EXPECT_EQ(caption(i)->getOpacity(), 255) << i;
    }

    // The contact button's pop-in ended the reveal.
    loop.runFor(2.0);
    // Two more seconds add no dot, so the last button does not set off another trail.
    EXPECT_EQ(dots().size(), static_cast<std::size_t>(kAllDots));
    EXPECT_EQ(button(4)->getNumberOfRunningActions(), 0u);
}

TEST_F(MainMenuLayerTest, TheFirstButtonPopsFromFullToHalfSizeIn0Point4Seconds) {
    openMenu();
    // The reveal's first frame: the first button shows at once.
    step();
    EXPECT_EQ(button(0)->getOpacity(), 255);
    EXPECT_EQ(caption(0)->getOpacity(), 255);
    EXPECT_EQ(button(1)->getOpacity(), 0);
    loop.runFor(0.2);
    // Accepts 0.68 to 0.72, a little below 0.75, the midpoint between full and half size.
    EXPECT_NEAR(button(0)->getScale(), 0.7f, 0.02f);
    // The first trail does not start while the button is still shrinking.
    EXPECT_TRUE(dots().empty());
    // Brings the run to about 0.45 seconds, just past the 0.4 the pop takes, so the end size can
    // be compared exactly.
    loop.runFor(0.25);
    EXPECT_EQ(button(0)->getScale(), 0.5f);
    EXPECT_EQ(caption(0)->getScale(), 0.5f);
}

TEST_F(MainMenuLayerTest, TheWheelTurns50DegreesASecondAgainstTheClock) {
    openMenu();
    const eng::Node* wheel = menu->getChildren()[2];
    const float start = wheel->getRotation();
    loop.runFor(2.0);
    // 50 degrees a second for 2 seconds gives 100, negative for a turn against the clock. The
    // tolerance of 2 degrees is 0.04 seconds of turning, a little over two frames.
    EXPECT_NEAR(wheel->getRotation() - start, -100, 2);
}

TEST_F(MainMenuLayerTest, SettingsSouvenirsAndContactPushTheirScreensEvenBeforeTheyAppear) {
    struct Case {
        const char* name;
        std::size_t button;
        // Tells the screens apart by type; a null node yields false, so a failed push is caught
        // here too.
        std::function<bool(const eng::Node*)> isScreen;
    };
    const Case cases[] = {
        {"settings", 0,
         [](const eng::Node* n) { return dynamic_cast<const SettingsLayer*>(n) != nullptr; }},
        {"souvenirs", 1,
         [](const eng::Node* n) { return dynamic_cast<const SouvenirsLayer*>(n) != nullptr; }},
        {"contact", 4,
         [](const eng::Node* n) { return dynamic_cast<const ContactLayer*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openMenu();
        // Makes sure the button is still invisible when tapped: touches have to work before the
        // reveal reaches it.
        ASSERT_EQ(button(c.button)->getOpacity(), 0);
        const eng::Node* screen = tapIntoScreen(button(c.button));
        ASSERT_TRUE(c.isScreen(screen));
        EXPECT_EQ(soundsStarted(), kOneClick);
        // The fixture's own scene, the menu's and the new screen's.
        EXPECT_EQ(director().getSceneCount(), 3u);

        tap(closeButtonOf(screen));
        step();
        EXPECT_EQ(director().getRunningScene(), menuScene);
        // The same menu object is back, not a rebuilt one.
        EXPECT_EQ(menuScene->getChildren()[0], menu);
        // Leaves the menu as well, so the next case starts from the fixture's scene and the count
        // of 3 holds again.
        tap(backButton());
        step();
        EXPECT_EQ(director().getRunningScene(), scene);
    }
}

TEST_F(MainMenuLayerTest, ARevealCoveredByAScreenWaitsAndGoesOnWithoutStartingAgain) {
    openMenu();
    // Five dots is partway along the first trail of 12: the first button has finished its pop and
    // the second has not begun.
    ASSERT_TRUE(loop.runUntil([this] { return dots().size() == 5; }, 120));
    ASSERT_NE(dynamic_cast<SettingsLayer*>(tapIntoScreen(button(0))), nullptr);
    // Counted after the tap, because the frames it takes may have drawn more than the five dots.
    const std::size_t covered = dots().size();
    loop.runFor(3.0);
    EXPECT_EQ(dots().size(), covered) << "the menu's actions wait while it is covered";

    tap(closeButtonOf(director().getRunningScene()->getChildren()[0]));
    step();
    ASSERT_EQ(director().getRunningScene(), menuScene);
    // A reveal started again would put this button back to full size.
    EXPECT_EQ(button(0)->getScale(), 0.5f) << "the first button does not pop again";
    runUntilRevealed();
    loop.runFor(1.0);
    // Still 49 after another second; a second reveal would have added dots beyond that.
    EXPECT_EQ(dots().size(), static_cast<std::size_t>(kAllDots));
}

TEST_F(MainMenuLayerTest, BackDuringTheRevealPopsTheMenuAndStopsTheReveal) {
    openMenu();
    // Popping the scene would otherwise destroy the menu, and its children are read afterwards.
    menu->retain();
    ASSERT_TRUE(loop.runUntil([this] { return dots().size() == 3; }, 120));
    tap(backButton());
    step();
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(director().getSceneCount(), 1u);
    EXPECT_EQ(soundsStarted(), kOneClick);
    EXPECT_EQ(menu->referenceCount(), 1u);  // only ours: the menu went with its scene
    // Covers the dots as well as the built children, the endlessly turning wheel included.
    for (const eng::Node* child : menu->getChildren())
        EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    const std::size_t drawn = dots().size();
    loop.runFor(1.0);
    EXPECT_EQ(dots().size(), drawn);
    // Gives up the last reference, so the menu must not be touched after this.
    menu->release();
}

TEST_F(MainMenuLayerTest, NetworkAndLeaderboardOnlyClick) {
    openMenu();
    // Waits for the whole reveal, so the taps are the only thing that could change the screen.
    runUntilRevealed();
    tap(button(2));
    tap(button(3));
    step();
    EXPECT_EQ(director().getRunningScene(), menuScene);
    // One click for each of the two taps, and the menu's scene is still running.
    EXPECT_EQ(soundsStarted(), std::vector<std::string>(2, "button_click.mp4"));
}

}  // namespace
