// The top bar's Undo, Hint and Menu on a real game scene, and the no-moves dialog's choices:
// what each costs, records and deals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "autoplay/WindowTouches.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/app/HeadlessLoop.h"
#include "model/Card.h"
#include "model/Deck.h"
#include "model/Shuffle.h"
#include "model/Stage.h"
#include "model/User.h"
#include "support/GameSceneTest.h"
#include "view/CardView.h"
#include "view/QNButton.h"

namespace {

using testing_support::codeOf;
using testing_support::countRows;
using testing_support::kDeadDeal;
using testing_support::kTouchDeal;
using testing_support::rowsAsText;

// Point 0's second deal, the current deal of a fresh install.
constexpr int kPrice = 12;
// With a price of 12 this is 6, the amount the undo dialog has to name and the transaction has to
// record.
constexpr int kUndoPrice = kPrice / 2;

int balance() {
    return User::currentUser()->getBalance();
}

// Oldest first, so back() is the newest transaction.
std::vector<std::string> transactions() {
    return rowsAsText("SELECT amount, type FROM balance_transaction ORDER BY id");
}

// "status end_time" of every game log.
std::vector<std::string> gameLogs() {
    return rowsAsText("SELECT status, end_time FROM game_statistic ORDER BY id");
}

class GameLayerUndoMenuTest : public testing_support::GameSceneTest {
  protected:
    // The economy and the only deal have to be in place before the game starts, since starting it
    // deals the cards. The board is saved straight afterwards as the reference for later
    // comparisons.
    void startWithCoins(int coins, const std::string& pattern) {
        setEconomy(coins, 0.5f, 2);
        useOnlyDeal(pattern);
        startGame(0, 1);
        dealt_ = boardOf();
    }
    // Draws and redeals until the fourth redeal finds no move.
    void reachNoMoves() {
        // Nine taps make one pass through the stock, and four passes bring up the dialog.
        for (int tap = 0; tap < 4 * 9; ++tap)
            tapOn(*stockView());
        ASSERT_NE(shown<NoMovesDialog>(), nullptr);
    }

    // The board as first dealt; a test compares with it to show that an undo or a new deal
    // restored everything.
    std::vector<std::string> dealt_;
};

TEST_F(GameLayerUndoMenuTest, AnUndoConfirmedPaysAndPutsTheDrawBack) {
    startWithCoins(100, kTouchDeal);
    // Each card is noted as its suit and value in stock order, so the later comparison catches a
    // wrong order as well as a missing card.
    std::vector<std::string> stockBefore;
    for (const Card* card : layer->getStage()->getDeck()->getCards())
        stockBefore.push_back(std::to_string(card->getSuit()) + std::to_string(card->getValue()));
    tapOn(*stockView());
    ASSERT_EQ(cardsIn(kLocationWaste).size(), 3u);

    layer->undo();
    step();
    ASSERT_NE(shown<UndoMoveDialog>(), nullptr);
    EXPECT_TRUE(showsText("You will be charged 6 coins"));
    ASSERT_TRUE(tapButton("Ok"));
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr);
    EXPECT_EQ(balance(), 100 - kUndoPrice);
    EXPECT_EQ(transactions().back(), "6 undo_buy");
    EXPECT_EQ(score->getUndoCount(), 1);
    // The draw itself adds nothing to the count, so the 1 comes from the undo alone.
    EXPECT_EQ(score->getMoveCount(), 1) << "an undo counts as a move";
    EXPECT_TRUE(cardsIn(kLocationWaste).empty());
    std::vector<std::string> stockAfter;
    for (const Card* card : layer->getStage()->getDeck()->getCards())
        stockAfter.push_back(std::to_string(card->getSuit()) + std::to_string(card->getValue()));
    EXPECT_EQ(stockAfter, stockBefore);
    EXPECT_EQ(boardOf(), dealt_);
    // The model can be right while a view is left lying on the waste, so the views' positions are
    // checked separately.
    for (const CardView* view : layer->getCardViews()) {
        if (view->getCard()->getLocationType() == kLocationStock) {
            EXPECT_EQ(view->getPosition(), stockView()->getPosition()) << codeOf(*view);
        }
    }

    // The only step has been taken back, so a further undo must not offer to charge for nothing.
    layer->undo();
    step();
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr) << "nothing left to undo";
}

TEST_F(GameLayerUndoMenuTest, AnUndoThePlayerCannotPayOrClosesCostsNothing) {
    // Five coins are one short of the undo price of 6.
    startWithCoins(5, kTouchDeal);
    doubleTap(*viewOf("AH"));
    layer->undo();
    step();
    // The helper reports that the button was found and tapped, not that it did anything; that the
    // dialog is still there shows the tap had no effect.
    ASSERT_TRUE(tapButton("Ok"));  // disabled: the wallet holds less than the price
    ASSERT_NE(shown<UndoMoveDialog>(), nullptr);
    ASSERT_TRUE(tapUntitledButton(*shown<UndoMoveDialog>()));  // the close button
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr);
    EXPECT_EQ(balance(), 5);
    EXPECT_EQ(viewOf("AH")->getCard()->getLocationType(), kLocationFoundation);
    EXPECT_EQ(score->getUndoCount(), 0);
}

// An undo can move a card that a finger is still holding. The hold has to end with it, or lifting
// the finger would play a card that is back in the stock.
TEST_F(GameLayerUndoMenuTest, AnUndoWhileAnotherFingerHoldsACardLetsThatCardGo) {
    // The draw puts the eight of hearts on the waste, where it fits on the nine of spades.
    startWithCoins(100, testing_support::dealPattern({{{"AH"}, {"9S"}, {}, {}, {}, {}, {}}},
                                                     {"2C", "3C", "8H"}));
    tapOn(*stockView());
    // A draw turns three cards, and the last of them ends up on top.
    ASSERT_EQ(codeOf(*wasteTop()), "8H");

    // One finger holds the eight while another undoes the draw that brought it.
    const int holdingFinger = 1;
    // No Ended phase follows until much later, so this touch stays open while the undo dialog is
    // opened and confirmed.
    loop.queueTouch(eng::HeadlessLoop::Phase::Began, holdingFinger,
                    autoplay::windowPointOf(*wasteTop()));
    step();
    layer->undo();
    step();
    ASSERT_TRUE(tapButton("Ok"));
    ASSERT_EQ(viewOf("8H")->getCard()->getLocationType(), kLocationStock);

    const eng::Vec2 onto = autoplay::windowPointOf(*viewOf("9S"));
    // A red eight on a black nine would be a legal move, so only the released hold keeps the card
    // from landing there.
    loop.queueTouch(eng::HeadlessLoop::Phase::Moved, holdingFinger, onto);
    step();
    loop.queueTouch(eng::HeadlessLoop::Phase::Ended, holdingFinger, onto);
    settle();
    EXPECT_EQ(boardOf(), dealt_) << "the card went back to the stock and stays there";
    EXPECT_EQ(score->getMoveCount(), 1) << "only the undo";
}

// The hint is counted when it is asked for, not when it finds something: on this deal no card view
// starts an action, yet the count is 1.
TEST_F(GameLayerUndoMenuTest, AHintCostsTheThirdStarEvenWithoutAMoveToShow) {
    startWithCoins(100, kDeadDeal);
    layer->showHint();
    EXPECT_EQ(score->getHintCount(), 1);
    for (const CardView* view : layer->getCardViews())
        EXPECT_EQ(view->getNumberOfRunningActions(), 0u) << codeOf(*view);
}

// A choice of the game menu or the no-moves dialog: the button's title (empty for the close
// button), the coins in the wallet and whether the choice charges and deals.
struct Choice {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, so it can't contain spaces.
    const char* name;
    const char* title;
    int coins;
    bool charged;
};

// Test names show the case's name.
void PrintTo(const Choice& c, std::ostream* out) {
    *out << c.name;
}

std::string nameOf(const ::testing::TestParamInfo<Choice>& param) {
    return param.param.name;
}

class GameLayerMenuChoiceTest : public GameLayerUndoMenuTest,
                                public ::testing::WithParamInterface<Choice> {};

// A choice the wallet covers logs the running game as lost, takes the price and deals again. One
// it doesn't cover closes the menu and leaves the game as it was.
TEST_P(GameLayerMenuChoiceTest, ANewDealOrReplayRecordsALossAndChargesWhenTheWalletCovers) {
    const Choice& c = GetParam();
    startWithCoins(c.coins, kTouchDeal);
    // One move makes the board differ from the deal, so a fresh deal and an untouched game can be
    // told apart below.
    doubleTap(*viewOf("AH"));
    const std::vector<std::string> played = boardOf();
    layer->openMenu();
    step();
    ASSERT_NE(shown<GameMenuDialog>(), nullptr);
    EXPECT_TRUE(showsText("12"));
    ASSERT_TRUE(tapButton(c.title));
    EXPECT_EQ(shown<GameMenuDialog>(), nullptr);
    if (c.charged) {
        EXPECT_EQ(balance(), c.coins - kPrice);
        EXPECT_EQ(transactions().back(), "12 level_buy");
        EXPECT_EQ(gameLogs(), std::vector<std::string>{"lose 0"})
            << "recorded before the game's clock stops";
        // This holds for New as well as Replay, because only one deal is available to choose from.
        EXPECT_EQ(boardOf(), dealt_);
        EXPECT_EQ(score->getMoveCount(), 0);
    } else {
        EXPECT_EQ(balance(), c.coins);
        EXPECT_TRUE(gameLogs().empty());
        EXPECT_EQ(boardOf(), played);
        EXPECT_EQ(score->getMoveCount(), 1);
    }
}

// Eleven coins are one below the price of 12, which tests the limit itself; 100 coins leave 88.
INSTANTIATE_TEST_SUITE_P(Menu, GameLayerMenuChoiceTest,
                         ::testing::Values(Choice{"NewDeal", "New", 100, true},
                                           Choice{"Replay", "Replay", 100, true},
                                           Choice{"NewDealTooDear", "New", 11, false},
                                           Choice{"ReplayTooDear", "Replay", 11, false}),
                         nameOf);

TEST_F(GameLayerUndoMenuTest, WithoutAPlayableDealTheBoardIsEmptyAndNothingIsCharged) {
    setEconomy(100, 0.5f, 2);
    // The pattern is cut to its first 90 characters, which leaves no deal that can be played.
    useOnlyDeal(kTouchDeal.substr(0, 90));
    startGame(0, 1);
    EXPECT_TRUE(layer->getCardViews().empty());
    // From here on a tap, a hint, an undo and the menu all have to cope with a board that has no
    // cards.
    loop.queueTap(eng::Vec2(120, 140));
    step(2);
    layer->showHint();
    layer->undo();
    layer->openMenu();
    step();
    // The wallet holds 100 coins against a price of 12, so it is the lack of a deal, not of money,
    // that prevents the charge.
    ASSERT_TRUE(tapButton("New"));
    layer->openMenu();
    step();
    ASSERT_TRUE(tapButton("Replay"));
    EXPECT_EQ(balance(), 100);
    layer->openMenu();
    step();
    ASSERT_TRUE(tapButton("Map"));
    EXPECT_NE(shown<CompleteGameDialog>(), nullptr);
    EXPECT_EQ(countRows("game_statistic"), 0) << "no deal was played";
    EXPECT_EQ(balance(), 100);
}

class GameLayerNoMovesChoiceTest : public GameLayerUndoMenuTest,
                                   public ::testing::WithParamInterface<Choice> {};

// Unlike the undo dialog, which stays open when the player can't pay, this one closes even then,
// and the stuck board remains as it was.
TEST_P(GameLayerNoMovesChoiceTest, EachChoiceClosesTheDialog) {
    const Choice& c = GetParam();
    startWithCoins(c.coins, kDeadDeal);
    reachNoMoves();
    const std::vector<std::string> noMovesBoard = boardOf();
    // An empty title stands for the close button, which has no text to search for.
    if (*c.title != 0) {
        ASSERT_TRUE(tapButton(c.title));
    } else {
        ASSERT_TRUE(tapUntitledButton(*shown<NoMovesDialog>()));  // the close button
    }
    EXPECT_EQ(shown<NoMovesDialog>(), nullptr) << "the dialog is gone in every case";
    EXPECT_EQ(balance(), c.charged ? c.coins - kPrice : c.coins);
    EXPECT_EQ(gameLogs(),
              c.charged ? std::vector<std::string>{"lose 0"} : std::vector<std::string>{});
    EXPECT_EQ(boardOf(), c.charged ? dealt_ : noMovesBoard);
    if (*c.title == 0) {
        // Three more redeals without a move before the search runs again.
        for (int tap = 0; tap < 9; ++tap)
            tapOn(*stockView());
        EXPECT_EQ(shown<NoMovesDialog>(), nullptr);
        // Four counts the redeal sounds since the game began, including those before the dialog
        // came up.
        EXPECT_EQ(timesStarted("reshuffle_deck.mp4"), 4);
    }
}

// Replay with 100 coins ends at 88 with one lost game logged; with 11 coins the balance stays 11
// and nothing is logged.
INSTANTIATE_TEST_SUITE_P(NoMoves, GameLayerNoMovesChoiceTest,
                         ::testing::Values(Choice{"Replay", "Replay", 100, true},
                                           Choice{"NewDeal", "New", 100, true},
                                           Choice{"ReplayTooDear", "Replay", 11, false},
                                           Choice{"Close", "", 100, false}),
                         nameOf);

}  // namespace
