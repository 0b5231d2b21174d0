// The sub-level dialog and the purchase dialog under real touches: which touches report which
// answer, that neither hides itself, and the road map's way through both with a real point.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/manager/core/ShuffleManager.h"
#include "common/manager/ui/LevelManager.h"
#include "controller/Dialogs/BuyLevelDialog.h"
#include "controller/Dialogs/LevelsDialog.h"
#include "engine/scene/Label.h"
#include "model/BalanceTransaction.h"
#include "model/User.h"
#include "support/RoadmapPointRecords.h"
#include "support/WalletDialogTest.h"
#include "view/QNButton.h"

namespace {

using Answer = std::pair<RoadmapPoint*, int>;
using Answers = std::vector<Answer>;

class LevelChoiceTest : public testing_support::WalletDialogTest {
  protected:
    void SetUp() override {
        WalletDialogTest::SetUp();
        point = testing_support::makeRoadmapPoint(6, "Liverpool",
                                                  {{{SubLevelType::Completed, 2, 0},
                                                    {SubLevelType::Completed, 3, 0},
                                                    {SubLevelType::Open, 0, 35},
                                                    {SubLevelType::Locked, 0, 40},
                                                    {SubLevelType::Locked, 0, 45}}});
    }
    void TearDown() override {
        point->release();
        WalletDialogTest::TearDown();
    }

    // Adds the dialog to the scene at z 99, as the road map does, and shows it.
    template <class Dialog>
    Dialog* open(Dialog* dialog, int z) {
        scene->addChild(dialog, z);
        dialog->showDialog();
        step();
        EXPECT_TRUE(wasDrawn(dialog));
        return dialog;
    }
    LevelsDialog* openLevels(RoadmapPoint* shown) {
        LevelsDialog* dialog = LevelsDialog::create(shown);
        dialog->setCallback(
            [this](RoadmapPoint* chosen, int index) { answers.emplace_back(chosen, index); });
        return open(dialog, 99);
    }
    static std::vector<QNButton*> tilesOf(const LevelsDialog* dialog) {
        return childrenOf<QNButton>(dialog);
    }
    bool onScene(const eng::Node* node) const { return node->getParent() == scene; }

    RoadmapPoint* point = nullptr;
    Answers answers;
};

TEST_F(LevelChoiceTest, ATileThatIsNotLockedReportsItsSubLevelAndTheDialogStays) {
    LevelsDialog* dialog = openLevels(point);
    const std::vector<QNButton*> tiles = tilesOf(dialog);
    ASSERT_EQ(tiles.size(), 5u);
    for (QNButton* tile : tiles)
        tap(tile);
    // The locked tiles 3 and 4 take their touches and do nothing.
    EXPECT_EQ(answers, Answers({{point, 0}, {point, 1}, {point, 2}}));
    EXPECT_TRUE(onScene(dialog));
}

TEST_F(LevelChoiceTest, AnyOtherTouchReportsNoChoice) {
    LevelsDialog* dialog = openLevels(point);
    const std::vector<eng::Label*> labels = childrenOf<eng::Label>(dialog);
    tap(labels.at(0));                 // the title, on the dialog's picture
    tap(labels.at(1));                 // "Level 1"
    loop.queueTap(eng::Vec2(40, 40));  // the dim area in the window's top-left corner
    step(2);
    EXPECT_EQ(answers, Answers({{nullptr, 0}, {nullptr, 0}, {nullptr, 0}}));
    EXPECT_TRUE(onScene(dialog));
}

TEST_F(LevelChoiceTest, WithoutACallbackNoTouchDoesAnything) {
    LevelsDialog* dialog = open(LevelsDialog::create(point), 99);
    tap(tilesOf(dialog)[2]);
    loop.queueTap(eng::Vec2(40, 40));
    step(2);
    EXPECT_TRUE(onScene(dialog));
}

TEST_F(LevelChoiceTest, TheOpenersCallbackMayHideTheDialogOnEitherKindOfAnswer) {
    for (bool onTile : {true, false}) {
        SCOPED_TRACE(onTile);
        LevelsDialog* dialog = LevelsDialog::create(point);
        dialog->setCallback([this, dialog](RoadmapPoint* chosen, int index) {
            answers.emplace_back(chosen, index);
            dialog->hideDialog();
        });
        open(dialog, 99);
        if (onTile)
            tap(tilesOf(dialog)[1]);
        else
            tap(childrenOf<eng::Label>(dialog)[0]);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    EXPECT_EQ(answers, Answers({{point, 1}, {nullptr, 0}}));
}

TEST_F(LevelChoiceTest, PlayAndCloseAnswerWithoutHidingAndPlayTakesTouchesWhateverTheBalance) {
    for (int balance : {0, 35, 1000}) {
        SCOPED_TRACE(balance);
        setBalance(balance);
        BuyLevelDialog* dialog = BuyLevelDialog::create(point, 2);
        std::vector<bool> plays;
        dialog->setCallback([&plays](bool play) { plays.push_back(play); });
        open(dialog, 100);
        const std::vector<QNButton*> buttons = childrenOf<QNButton>(dialog);  // Play, close
        EXPECT_TRUE(buttons.at(0)->isEnabled());
        tap(buttons[0]);
        tap(buttons[1]);
        EXPECT_EQ(plays, std::vector<bool>({true, false}));
        EXPECT_TRUE(onScene(dialog));
        EXPECT_EQ(this->balance(), balance);  // the dialog charges nothing
        dialog->hideDialog();
    }
}

TEST_F(LevelChoiceTest, WithoutACallbackPlayAndCloseDoNothing) {
    BuyLevelDialog* dialog = open(BuyLevelDialog::create(point, 0), 100);
    for (QNButton* button : childrenOf<QNButton>(dialog))
        tap(button);
    EXPECT_TRUE(onScene(dialog));
}

// The road map's answer handlers: a chosen sub-level the balance covers opens the purchase
// dialog, then the sub-level dialog goes; Play pays the price and the purchase dialog goes.
TEST_F(LevelChoiceTest, TheRoadMapsWayFromTheTileToThePaidGame) {
    LevelManager::getInstance()->setLevelComplete(0);  // point 1 opens with its first deal
    RoadmapPoint* city = LevelManager::getInstance()->roadmapPointForLevel(1);
    const int price = city->getSubLevels()->at(0)->price;
    ASSERT_EQ(price, ShuffleManager::getInstance()->costForLevel(6));
    ASSERT_GT(price, 0);
    setBalance(price);

    std::vector<int> started;
    LevelsDialog* levels = LevelsDialog::create(city);
    levels->setCallback([&, levels](RoadmapPoint* chosen, int index) {
        if (chosen != nullptr && User::currentUser()->getBalance() >= price) {
            BuyLevelDialog* buy = BuyLevelDialog::create(chosen, index);
            buy->setCallback([&, buy, index](bool play) {
                if (play) {
                    User::currentUser()->updateBalance(-price, BalanceUpdateType::LevelBuy);
                    started.push_back(index);
                }
                buy->hideDialog();
            });
            open(buy, 100);
        }
        levels->hideDialog();
    });
    open(levels, 99);
    EXPECT_EQ(textOf(childrenOf<eng::Label>(levels)[0]), "LEVEL 1 IS UNLOCKED");

    tap(tilesOf(levels)[0]);
    ASSERT_EQ(scene->getChildrenCount(), 1u);  // the purchase dialog alone
    auto* buy = dynamic_cast<BuyLevelDialog*>(scene->getChildren()[0]);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(textOf(childrenOf<eng::Label>(buy)[0]), "Thessaloniki");
    EXPECT_EQ(textOf(childrenOf<eng::Label>(buy)[1]), std::to_string(price));

    tap(childrenOf<QNButton>(buy)[0]);
    EXPECT_EQ(started, std::vector<int>({0}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(balance(), 0);
    ASSERT_NE(lastTransaction(), nullptr);
    EXPECT_STREQ(lastTransaction()->getType(), "level_buy");
    EXPECT_EQ(lastTransaction()->getAmount(), price);
    city->release();  // the road map keeps its points for the whole run; the test does not
}

}  // namespace
