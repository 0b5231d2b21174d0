// The play scene's top bar on stage: its layout, its every-frame counters on the virtual clock,
// its hold on the score manager, and buttons that wait for a play layer.
#include "controller/Scenes/MenuLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/manager/core/DatabaseManager.h"
#include "common/manager/ui/ScoreManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "model/User.h"
#include "support/DialogTest.h"
#include "view/QNButton.h"

namespace {

using eng::Vec2;

// Builds the bar without a play layer, so the counters and the ownership of the score manager can
// be tested on their own.
class MenuLayerTest : public testing_support::DialogTest {
  protected:
    // The database manager is a shared instance. Dropping it before and after a test makes the
    // next use create a new one, so coins credited in one test do not reach another.
    MenuLayerTest() { DatabaseManager::destroyInstance(); }
    ~MenuLayerTest() override { DatabaseManager::destroyInstance(); }

    // The bar gets its score manager first, then its place and size, and builds its parts last.
    // The frame at the end runs the first update and drains the autorelease pool, which leaves the
    // bar as the score manager's owner.
    void SetUp() override {
        DialogTest::SetUp();
        score = ScoreManager::create();
        bar = MenuLayer::create(score);
        ASSERT_NE(bar, nullptr);
        // As the game start places it: along the top edge, 40 high.
        bar->setPosition(0, 600);
        bar->setContentSize(eng::Size(960, 40));
        bar->initializeComponents();
        scene->addChild(bar, 2);
        step();
    }

    // Not owned by the fixture: the bar's reference keeps it alive, so a test that needs it beyond
    // the bar has to retain it.
    ScoreManager* score = nullptr;
    MenuLayer* bar = nullptr;
};

// Fixes the order of the children as well as their places. They share z-order 0, so that order
// decides what is drawn on top: panels first, then icons, buttons and labels.
TEST_F(MenuLayerTest, PanelsIconsButtonsAndCountersStandInARow) {
    const std::vector<eng::Node*> nodes = bar->getChildren();
    ASSERT_EQ(nodes.size(), 15u);
    struct Part {
        const char* name;
        std::size_t index;
        Vec2 position;
        float scale;
    };
    const Part parts[] = {
        {"coins panel", 0, Vec2(100, 15), 0.5f}, {"clock panel", 1, Vec2(565, 15), 0.5f},
        {"hint panel", 2, Vec2(945, 15), 0.5f},  {"coins icon", 3, Vec2(110, 15), 0.5f},
        {"clock icon", 4, Vec2(575, 15), 0.5f},  {"moves icon", 5, Vec2(675, 15), 0.5f},
        {"hint icon", 6, Vec2(770, 15), 0.5f},   {"undo icon", 7, Vec2(855, 15), 0.5f},
        {"Buy", 8, Vec2(240, 15), 0.5f},         {"Undo", 9, Vec2(870, 15), 1.0f},
        {"Hint", 10, Vec2(775, 15), 1.0f},       {"Menu", 11, Vec2(15, 15), 0.5f},
        {"coins", 12, Vec2(145, 15), 1.0f},      {"time", 13, Vec2(605, 15), 1.0f},
        {"moves", 14, Vec2(705, 15), 1.0f},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        eng::Node* node = nodes[part.index];
        EXPECT_EQ(node->getPosition(), part.position);
        EXPECT_EQ(node->getScale(), part.scale);
        EXPECT_EQ(node->getLocalZOrder(), 0);
        // The hint panel alone is anchored at its right edge. At half scale its 365 units take
        // 182.5, so it runs from 762.5 to 945, which leaves 15 free at the right of the 960 wide
        // bar.
        const Vec2 anchor = part.index == 2 ? Vec2(1, 0.5f) : Vec2(0, 0.5f);
        EXPECT_EQ(node->getAnchorPoint(), anchor);
    }

    // Unscaled widths; at scale 0.5 the coins panel covers 125, from 100 to 225, and ends before
    // the Buy button at 240.
    const float panelWidths[] = {250, 360, 365};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* panel = dynamic_cast<eng::NineSliceSprite*>(nodes[i]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getContentSize(), eng::Size(panelWidths[i], 64));  // the Menu button's
        EXPECT_EQ(panel->getCapInsets(), eng::Rect(50, 0, 50, 0));
    }
    const char* const icons[] = {"coins_icon@2x.png", "clock_icon@2x.png", "moves_icon@2x.png",
                                 "hint_icon@2x.png", "undo_icon@2x.png"};
    const eng::Size iconSizes[] = {eng::Size(40, 40), eng::Size(48, 48), eng::Size(40, 40),
                                   eng::Size(40, 40), eng::Size(40, 40)};
    for (std::size_t i = 0; i < 5; ++i) {
        // The five icons follow the three panels, so icon i is child 3 + i.
        auto* icon = dynamic_cast<eng::Sprite*>(nodes[3 + i]);
        ASSERT_NE(icon, nullptr) << icons[i];
        EXPECT_EQ(icon->getContentSize(), iconSizes[i]) << icons[i];
    }

    EXPECT_EQ(nodes[11], bar->getMenuButton());
    EXPECT_EQ(bar->getMenuButton()->getPictureFile(QNButton::Look::Normal),
              "menu_btn_normal@2x.png");
    EXPECT_EQ(bar->getMenuButton()->getPictureFile(QNButton::Look::Pressed),
              "menu_btn_selected@2x.png");
    struct Titled {
        QNButton* button;
        std::size_t index;
        const char* picture;
        const char* title;
        const char* font;
        float size;
    };
    const Titled titled[] = {
        {bar->getBuyButton(), 8, "buy_btn@2x.png", "Buy", "Dosis-SemiBold.otf", 45},
        {bar->getUndoButton(), 9, "transparent_button_bg.png", "Undo", "Dosis-Medium.otf", 19},
        {bar->getHintButton(), 10, "transparent_button_bg.png", "Hint", "Dosis-Medium.otf", 19},
    };
    for (const Titled& t : titled) {
        SCOPED_TRACE(t.title);
        // Ties the getter to the node whose position was checked above, so that the two cannot
        // point at different buttons.
        EXPECT_EQ(nodes[t.index], t.button);
        EXPECT_EQ(t.button->getPictureFile(QNButton::Look::Normal), t.picture);
        EXPECT_EQ(t.button->getTitleColor(), eng::Rgb::white());
        eng::Label* title = t.button->getTTFTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), t.title);
        EXPECT_EQ(title->getSystemFontName(), t.font);
        EXPECT_EQ(title->getSystemFontSize(), t.size);
        EXPECT_EQ(title->getTextColor(), eng::Rgba(255, 255, 255, 255));
    }

    const eng::Label* counters[] = {bar->getCoinsLabel(), bar->getTimeLabel(),
                                    bar->getMovesLabel()};
    for (std::size_t i = 0; i < 3; ++i) {
        // The labels come last among the children, at 12 to 14, in the order coins, time, moves.
        EXPECT_EQ(nodes[12 + i], counters[i]);
        EXPECT_EQ(counters[i]->getSystemFontName(), "Dosis-Medium.otf");
        EXPECT_EQ(counters[i]->getSystemFontSize(), 23);
        EXPECT_EQ(counters[i]->getTextColor(), eng::Rgba(255, 255, 255, 255));
    }
}

// startGame has not been called, so passing frames must leave the clock at zero.
TEST_F(MenuLayerTest, BeforeTheFirstTouchTheClockAndTheCountersShowNothingDone) {
    step(3);
    EXPECT_EQ(bar->getTimeLabel()->getString(), "00:00");
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(bar->getMovesLabel()->getString(), "0");
}

TEST_F(MenuLayerTest, TheClockShowsHoursOnceAnHourHasPassed) {
    score->startGame();  // the first touch on the board
    // 59 * 60 + 59 = 3599 seconds, the last value shown without hours. One more second makes 3600
    // and switches to "1:00:00", with no leading zero on the hour.
    eng::Clock::advance(59 * 60 + 59);
    // Advancing the clock does not touch the label; the text changes when the next frame updates
    // the bar.
    step();
    EXPECT_EQ(bar->getTimeLabel()->getString(), "59:59");
    eng::Clock::advance(1);
    step();
    EXPECT_EQ(bar->getTimeLabel()->getString(), "1:00:00");
}

// Changes the wallet, the moves and the time behind the bar's back, and expects one frame to pick
// up all of them.
TEST_F(MenuLayerTest, EveryFrameShowsTheWalletAndTheMovesAndChargesTheTimePenalty) {
    score->incrementScore(100);
    score->startGame();
    User::currentUser()->updateBalance(250, BalanceUpdateType::Video);
    score->incrementMoves();
    score->incrementMoves();
    eng::Clock::advance(10);
    step();
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "250");
    EXPECT_EQ(bar->getMovesLabel()->getString(), "2");
    // Ten seconds of play cost 2 points, so 100 becomes 98. The penalty is charged by the bar's
    // frame update, so without the step the score would still be 100.
    EXPECT_EQ(score->getScore(), 98);

    User::currentUser()->updateBalance(-300, BalanceUpdateType::LevelBuy);
    step();
    // 250 - 300 = -50: a negative balance is shown as it is, not cut off at zero.
    EXPECT_EQ(bar->getCoinsLabel()->getString(), "-50");
}

TEST_F(MenuLayerTest, TheButtonsDoNothingBeforeAPlayLayerIsLinked) {
    for (QNButton* button :
         {bar->getMenuButton(), bar->getUndoButton(), bar->getHintButton(), bar->getBuyButton()}) {
        tap(button);
        // The one child is the bar itself, so a dialog or a shop added to the scene would raise
        // the count.
        EXPECT_EQ(scene->getChildrenCount(), 1u);  // no dialog, no shop
    }
    EXPECT_EQ(soundsStarted().size(), 4u);  // the buttons' own click sounds
}

// Follows the reference counts of two score managers while the bar is given the same one again,
// then another, and is finally destroyed.
TEST_F(MenuLayerTest, TheBarHoldsItsScoreManagerUntilItGoes) {
    EXPECT_EQ(score->referenceCount(), 1u);  // the bar's alone once the frame is over
    // The test's own reference keeps the manager alive after the bar lets go of it, so its count
    // can still be read.
    score->retain();
    ScoreManager* other = ScoreManager::create();
    other->retain();
    step();  // the autorelease pool lets go of `other`
    // Setting the manager the bar already holds must leave the count at 2, one for the bar and one
    // for the test.
    bar->setScoreManager(score);
    EXPECT_EQ(score->referenceCount(), 2u);
    // The swap moves the bar's reference: the old manager drops from 2 to 1 and the new one rises
    // from 1 to 2.
    bar->setScoreManager(other);
    EXPECT_EQ(bar->getScoreManager(), other);
    EXPECT_EQ(score->referenceCount(), 1u);
    EXPECT_EQ(other->referenceCount(), 2u);

    // Taking the bar off the scene drops its last owner; its destruction gives back the reference
    // to `other`, which falls from 2 to 1.
    bar->removeFromParent();
    EXPECT_EQ(other->referenceCount(), 1u);
    // Gives back the two references the test took itself.
    other->release();
    score->release();
}

// Without initializeComponents there are no labels to write to. One frame runs with no score
// manager either and one with a manager but still no labels, so the update has to cope with both.
TEST_F(MenuLayerTest, ABarWithoutItsPartsOrAScoreManagerStillRuns) {
    MenuLayer* bare = MenuLayer::create(nullptr);
    scene->addChild(bare);
    step();
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    bare->setScoreManager(score);
    step();
}

}  // namespace
