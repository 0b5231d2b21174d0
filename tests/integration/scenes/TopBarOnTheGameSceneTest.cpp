// The top bar on a real game scene: the play layer links itself, and each button reaches it.
#include <gtest/gtest.h>

#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/InAppDialog.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "controller/Scenes/MenuLayer.h"
#include "engine/scene/Label.h"
#include "support/TopBarGameTest.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace {

class TopBarOnTheGameSceneTest : public testing_support::TopBarGameTest {
  protected:
    // The deal has to be chosen before the start. The tests rely on its first draw bringing an ace
    // to the top of the waste.
    void SetUp() override {
        TopBarGameTest::SetUp();
        useOnlyDeal(testing_support::kFinishDeal);
        startGameWithTopBar(0, 1);
    }
};

// Nothing here sets the link by hand, so it must have been made during the start. Both sides must
// share one score manager, or the bar would count another game's moves.
TEST_F(TopBarOnTheGameSceneTest, ThePlayLayerLinksItselfToTheBar) {
    EXPECT_EQ(bar->getGameLayer(), layer);
    EXPECT_EQ(bar->getScoreManager(), layer->getScoreManager());
}

TEST_F(TopBarOnTheGameSceneTest, HintMenuAndUndoReachThePlayLayer) {
    tapOn(*bar->getHintButton());
    EXPECT_EQ(score->getHintCount(), 1);

    tapOn(*bar->getMenuButton());
    GameMenuDialog* menu = shown<GameMenuDialog>();
    ASSERT_NE(menu, nullptr);
    // Takes the menu away before the board is touched again, so that the taps below reach the
    // stock.
    menu->hideDialog();

    tapOn(*stockView());
    doubleTap(*wasteTop());  // the drawn ace goes up: one move to undo
    settle();
    // The draw is not counted, so the label shows 1 for the ace alone.
    EXPECT_EQ(bar->getMovesLabel()->getString(), "1");
    tapOn(*bar->getUndoButton());
    EXPECT_NE(shown<UndoMoveDialog>(), nullptr);
}

TEST_F(TopBarOnTheGameSceneTest, BuyOpensTheShopOnTheRunningScene) {
    tapOn(*bar->getBuyButton());
    InAppDialog* shop = shown<InAppDialog>();
    ASSERT_NE(shop, nullptr);
    // The shop hangs on the scene itself, not on the bar whose button opened it.
    EXPECT_EQ(shop->getParent(), gameScene);
    EXPECT_TRUE(shop->isVisible());
}

}  // namespace
