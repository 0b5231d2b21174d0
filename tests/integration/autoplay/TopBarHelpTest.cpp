// The top bar's Undo as the host and the campaign use it: an undo the wallet covers is confirmed
// and paid; one it cannot pay for is closed, so the board plays on instead of lying under a
// confirmation that cannot be given.
#include <gtest/gtest.h>

#include <optional>

#include "autoplay/BoardPlayer.h"
#include "autoplay/TopBarHelp.h"
#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/UndoMoveDialog.h"
#include "model/User.h"
#include "support/TopBarGameTest.h"

namespace {

using autoplay::UndoAnswer;

// Point 0's second deal costs 12; an undo half of it.
constexpr int kUndoPrice = 6;

int balance() {
    return User::currentUser()->getBalance();
}

class TopBarHelpTest : public testing_support::TopBarGameTest {
  protected:
    void startWithCoins(int coins) {
        setEconomy(coins, 0.5f, 2);
        useOnlyDeal(testing_support::kTouchDeal);
        startGameWithTopBar(0, 1);
    }
    // Makes the board player's next play and expects it to be a card move.
    void playACardMove(int movesAfter) {
        autoplay::BoardPlayer player(*layer);
        const std::optional<autoplay::Play> play = player.choosePlay();
        ASSERT_TRUE(play.has_value());
        player.perform(*play, loop);
        ASSERT_EQ(score->getMoveCount(), movesAfter);
    }
};

TEST_F(TopBarHelpTest, AnUndoTheWalletCoversIsConfirmedAndPaid) {
    startWithCoins(100);
    playACardMove(1);
    EXPECT_EQ(autoplay::takeAMoveBack(*bar, loop), UndoAnswer::Confirmed);
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr);
    EXPECT_EQ(balance(), 100 - kUndoPrice);
    EXPECT_EQ(score->getUndoCount(), 1);
}

TEST_F(TopBarHelpTest, AnUndoTheWalletCannotPayIsClosedAndTheBoardPlaysOn) {
    startWithCoins(kUndoPrice - 1);
    playACardMove(1);
    EXPECT_EQ(autoplay::takeAMoveBack(*bar, loop), UndoAnswer::Closed);
    EXPECT_EQ(shown<UndoMoveDialog>(), nullptr) << "no confirmation left over the board";
    EXPECT_EQ(balance(), kUndoPrice - 1);
    EXPECT_EQ(score->getUndoCount(), 0);
    playACardMove(2);
}

TEST_F(TopBarHelpTest, NoUndoIsOfferedBeforeAMove) {
    startWithCoins(100);
    EXPECT_EQ(autoplay::takeAMoveBack(*bar, loop), UndoAnswer::NotOffered);
    EXPECT_EQ(balance(), 100);
}

}  // namespace
