// The end of a game on a real game scene: the automatic finish, the win with its stars, coins,
// progress, souvenir flag and analytics event, the loss through the map, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/manager/ui/ScoreManager.h"
#include "controller/Dialogs/CompleteGameDialog.h"
#include "controller/Dialogs/GameMenuDialog.h"
#include "controller/Dialogs/NoMovesDialog.h"
#include "controller/Scenes/GameLayer.h"
#include "engine/events/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/resources/SpriteFrameCache.h"
#include "model/Card.h"
#include "model/Stage.h"
#include "model/User.h"
#include "support/GameSceneTest.h"
#include "support/LogCapture.h"
#include "view/CardView.h"

namespace {

using testing_support::codeOf;
using testing_support::countRows;
using testing_support::kDeadDeal;
using testing_support::kFinishDeal;
using testing_support::rowsAsText;

// The tests can't watch the event itself, so they count this log line; one match stands for one
// attempt to send it. The text has to stay the same as what the sender logs, or the zero-count
// checks would pass for the wrong reason.
const char* const kAnalyticsLine =
    "AppsFlyerManagerAndroid::sendLevelCompleteStatistics - Java platform not ready";

int stored(const std::string& key) {
    return eng::KeyValueStore::instance().getInt(key);
}

// Reads the current user at the moment of the call, so a test has to save the value before a game
// to compare with it afterwards.
int balance() {
    return User::currentUser()->getBalance();
}

// "status level coins steps hints undos" of the newest game log.
std::string lastGameLog() {
    const std::vector<std::string> rows = rowsAsText(
        "SELECT status, level, coins_earned, step_count, hint_count, undo_count FROM "
        "game_statistic ORDER BY id DESC LIMIT 1");
    // With no row yet this gives an empty string, so a comparison fails with a readable message
    // instead of calling front() on an empty vector.
    return rows.empty() ? "" : rows.front();
}

// "amount type" of the newest coin transaction.
std::string lastTransaction() {
    const std::vector<std::string> rows =
        rowsAsText("SELECT amount, type FROM balance_transaction ORDER BY id DESC LIMIT 1");
    return rows.empty() ? "" : rows.front();
}

class GameLayerEndGameTest : public testing_support::GameSceneTest {
  protected:
    // The expected prices follow from these figures: an undo costs half a deal's price and a win
    // pays twice it. With a deal of 84 that is 42 and 168.
    void SetUp() override {
        GameSceneTest::SetUp();
        setEconomy(1000, 0.5f, 2);
    }

    // A deal chosen from the menu or the no-moves dialog: "Map".
    void endThroughMap() {
        // ASSERT macros return from the enclosing function, so this helper has to be void, and a
        // failure here ends the helper rather than the calling test.
        ASSERT_TRUE(tapButton("Map"));
        ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
    }
};

// Whether `view` is drawn after every other card of its foundation pile in the last frame.
bool drawnOnTopOfItsPile(const GameLayer& layer, const CardView& view) {
    const std::vector<eng::Node*>& drawn = eng::Director::instance().getLastDrawList();
    // If the view was not drawn at all, this is end(); no position compares greater than end(), so
    // the loop finds nothing and the last line returns false.
    const auto at = std::find(drawn.begin(), drawn.end(), &view);
    for (const CardView* other : layer.getCardViews()) {
        const Card& card = *other->getCard();
        // Cards share a pile when they are on the foundation with the same x position. Another
        // card missing from the draw list yields end(), which counts as above a drawn view and
        // gives false.
        if (other != &view && card.getLocationType() == kLocationFoundation &&
            card.getPosition().x == view.getCard()->getPosition().x &&
            std::find(drawn.begin(), drawn.end(), other) > at)
            return false;
    }
    return at != drawn.end();
}

// Stops one move short to show that a face-down card holds the finish back, then makes that move
// and checks twice: once while cards are still in flight, and once after everything has come to
// rest.
TEST_F(GameLayerEndGameTest, TheFinishFliesTheRestUpWithKingsAboveWhileTheResultShows) {
    useOnlyDeal(kFinishDeal);
    reachSubLevel(7, 2);
    startGame(7, 2);
    playFinishDealUntilLastMove();
    EXPECT_FALSE(layer->checkIsGameOver()) << "the queen of diamonds is still face down";
    EXPECT_EQ(shown<CompleteGameDialog>(), nullptr);

    finishByLastMove();
    ASSERT_NE(shown<CompleteGameDialog>(), nullptr) << "shown at once, while the cards fly";
    const std::vector<std::string> left = {"QC", "QD", "QS", "KC", "KD", "KS", "KH"};
    int flying = 0;
    for (const std::string& code : left) {
        SCOPED_TRACE(code);
        // The model already has the card on the foundation while its view may still be travelling,
        // so the location alone doesn't show that the animation is over.
        EXPECT_EQ(viewOf(code)->getCard()->getLocationType(), kLocationFoundation);
        flying += viewOf(code)->getNumberOfRunningActions() > 0 ? 1 : 0;
    }
    // One moving card is enough; the test doesn't demand that all seven are in motion at this
    // instant.
    EXPECT_GT(flying, 0);
    EXPECT_EQ(cardsIn(kLocationFoundation).size(), 52u);

    // The draw order and final positions are only meaningful once the flights end, so everything
    // below has to come after this call.
    settle();
    for (const char* king : {"KC", "KD", "KS", "KH"})
        EXPECT_TRUE(drawnOnTopOfItsPile(*layer, *viewOf(king))) << king;
    for (const std::string& code : left) {
        SCOPED_TRACE(code);
        const CardView& view = *viewOf(code);
        // The order comes from the card's value, not from when it lands, so a king covers its
        // queen whichever of them arrives last.
        EXPECT_EQ(view.getLocalZOrder(), 10 + view.getCard()->getValue()) << "by value";
        EXPECT_EQ(view.getNumberOfRunningActions(), 0u);
        // Every card of a pile lies on its placeholder.
        for (const CardView* other : layer->getCardViews()) {
            const Card& card = *other->getCard();
            // The dummy card is the pile's placeholder, found by the same x position as the card
            // being checked.
            if (card.isDummy() && card.getLocationType() == kLocationFoundation &&
                card.getPosition().x == view.getCard()->getPosition().x) {
                EXPECT_EQ(view.getPosition(), other->getPosition());
            }
        }
    }
}

// One row of the win table. The rows are filled by position, so swapping two neighbouring numbers
// or flags still compiles and silently changes the case.
struct WinCase {
    const char* name;
    int point, subLevel;
    int reachedPoint, reachedSubLevel;  // the progress before the game
    bool undoAndHint;
    int stars, coins;
    bool analytics, souvenir, cityCompleted;
};

// Test names show the case's name.
void PrintTo(const WinCase& c, std::ostream* out) {
    *out << c.name;
}

class GameLayerWinTest : public GameLayerEndGameTest,
                         public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameLayerWinTest, AWinPaysStarsCoinsAndProgress) {
    const WinCase& c = GetParam();
    // The 77 is the deal's id, which the game log is expected to carry as shuffle_id further down.
    useOnlyDeal(kFinishDeal, 77);
    reachSubLevel(c.reachedPoint, c.reachedSubLevel);
    const int before = balance();
    // Created before the game starts so that the lines of the whole game are counted.
    testing_support::LogCapture log;
    startGame(c.point, c.subLevel);
    int undoPrice = 0;
    if (c.undoAndHint) {
        // The draw gives the undo something to take back. Once it is undone the stock is as dealt,
        // so the scripted moves that follow still fit the board.
        tapOn(*stockView());
        layer->undo();
        step();
        undoPrice = 84 / 2;  // half the current deal's price
        ASSERT_TRUE(tapButton("Ok"));
        layer->showHint();
        settle();
    }
    playFinishDealUntilLastMove();
    finishByLastMove();
    settle();

    ASSERT_NE(shown<CompleteGameDialog>(), nullptr);
    EXPECT_TRUE(showsText(std::to_string(c.coins)));
    EXPECT_TRUE(showsText(std::to_string(score->getMoveCount())));
    EXPECT_GT(score->getEndTime(), 0);
    // For the case with an undo, 1000 coins become 1000 - 42 + 168 = 1126. The undo price stays 0
    // in the other cases.
    EXPECT_EQ(balance(), before - undoPrice + c.coins);
    EXPECT_EQ(lastTransaction(), std::to_string(c.coins) + " level_complete");
    // Levels are numbered from 1 with five deals to a city: point 7, deal 2 gives 7 * 5 + 2 + 1 =
    // 38, and point 3, deal 0 gives 16.
    const int index = c.point * 5 + c.subLevel + 1;
    EXPECT_EQ(lastGameLog(), "win " + std::to_string(index) + " " + std::to_string(c.coins) + " " +
                                 std::to_string(score->getMoveCount()) +
                                 (c.undoAndHint ? " 1 1" : " 0 0"));
    // There is no LIMIT here, so the comparison also proves that the game was logged exactly once.
    EXPECT_EQ(rowsAsText("SELECT shuffle_id FROM game_statistic"), std::vector<std::string>{"77"});

    const std::string subLevelKey = "roadmap_" + std::to_string(c.point) + "_sublevel_point_";
    EXPECT_EQ(stored(subLevelKey + std::to_string(c.subLevel) + "_type"), 1) << "completed";
    EXPECT_EQ(stored(subLevelKey + std::to_string(c.subLevel) + "_stars"), c.stars);
    // Deals run from 0 to 4 within a city, so the last one has no following deal to open under the
    // same point.
    if (c.subLevel < 4) {
        EXPECT_EQ(stored(subLevelKey + std::to_string(c.subLevel + 1) + "_type"), 2)
            << "the next deal opens";
    }
    EXPECT_EQ(log.count(kAnalyticsLine), c.analytics ? 1 : 0);
    EXPECT_EQ(eng::KeyValueStore::instance().getBool("earned_new_souvenir"), c.souvenir);
    // Only finishing the city moves the player on: winning deal 4 of point 7 stores 8, while a win
    // in an already passed city leaves the reached point alone.
    EXPECT_EQ(stored("currentLevel"), c.cityCompleted ? c.point + 1 : c.reachedPoint);
    // A completed city is stored as 1 and the one still in progress as 2, so point 3 expects 1
    // when the player has reached point 7.
    EXPECT_EQ(stored("roadmap_point_" + std::to_string(c.point)),
              c.point < c.reachedPoint || c.cityCompleted ? 1 : 2);
    EXPECT_EQ(timesStarted("win/win_sound_2.mp4"), 1);
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
}

// An undo and a hint together bring three stars down to one. The passed deal pays 0 coins, yet a
// transaction of 0 is still expected for it.
INSTANTIATE_TEST_SUITE_P(
    Wins, GameLayerWinTest,
    ::testing::Values(WinCase{"FirstWin", 7, 2, 7, 2, false, 3, 84 * 2, true, false, false},
                      WinCase{"OneUndoAndOneHint", 7, 2, 7, 2, true, 1, 84 * 2, true, false, false},
                      WinCase{"TheCitysLastDeal", 7, 4, 7, 4, false, 3, 88 * 2, true, false, true},
                      WinCase{"APassedDealOfACompletedCity", 3, 0, 7, 0, false, 3, 0, true, true,
                              false}),
    [](const ::testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

// The stored stars are those of the latest win, not the best one: 3 from the first game are
// replaced by 2 after a win with a hint.
TEST_F(GameLayerEndGameTest, WinningAWonDealAgainWithAHintLowersItsStarsAndSendsNoEvent) {
    reachSubLevel(7, 2);
    useOnlyDeal(kFinishDeal);
    startGame(7, 2);
    playFinishDealUntilLastMove();
    finishByLastMove();
    settle();
    ASSERT_EQ(stored("roadmap_7_sublevel_point_2_stars"), 3);
    ASSERT_TRUE(tapButton("Next"));
    ASSERT_EQ(eng::Director::instance().getRunningScene(), mapScene);

    // The capture and the balance are both taken after the first win, so its event and its coins
    // don't count towards the second game.
    testing_support::LogCapture log;
    const int before = balance();
    startGame(7, 2);
    layer->showHint();
    settle();
    playFinishDealUntilLastMove();
    finishByLastMove();
    settle();
    EXPECT_EQ(stored("roadmap_7_sublevel_point_2_stars"), 2);
    EXPECT_EQ(log.count(kAnalyticsLine), 0);
    EXPECT_EQ(balance(), before) << "a passed deal is free, and so wins nothing";
}

TEST_F(GameLayerEndGameTest, NextLeavesTheGameAndItsCardSheet) {
    useOnlyDeal(kFinishDeal);
    startGame(5, 1);
    // Without this check the final one would also pass if the sheet had never been loaded.
    ASSERT_TRUE(eng::SpriteFrameCache::instance().isSheetLoaded("cards/uk/uk_cards.plist"));
    layer->openMenu();
    step();
    endThroughMap();
    ASSERT_TRUE(tapButton("Next"));
    EXPECT_EQ(eng::Director::instance().getRunningScene(), mapScene);
    // A count of one shows that the game scene was removed, not left on the stack beside the map.
    EXPECT_EQ(eng::Director::instance().getSceneCount(), 1u);
    EXPECT_FALSE(eng::SpriteFrameCache::instance().isSheetLoaded("cards/uk/uk_cards.plist"));
}

class GameLayerLossTest : public GameLayerEndGameTest,
                          public ::testing::WithParamInterface<bool> {};

// The parameter picks which dialog offers the map: true plays on to the no-moves dialog, false
// opens the menu after a single draw. Everything after that is expected to be the same.
TEST_P(GameLayerLossTest, TheMapLosesTheGame) {
    const bool fromNoMoves = GetParam();
    useOnlyDeal(kDeadDeal, 5);
    reachSubLevel(2, 3);
    const int before = balance();
    startGame(2, 3);
    tapOn(*stockView());
    if (fromNoMoves) {
        // Starts at 1 because the tap above already counts, which makes 36 taps in all.
        for (int tap = 1; tap < 4 * 9; ++tap)
            tapOn(*stockView());
        ASSERT_NE(shown<NoMovesDialog>(), nullptr);
    } else {
        layer->openMenu();
        step();
    }
    endThroughMap();
    EXPECT_EQ(timesStarted("lose/lose_sound_3.mp4"), 1);
    EXPECT_FALSE(eng::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(balance(), before);
    // A loss still writes a transaction, with an amount of 0.
    EXPECT_EQ(lastTransaction(), "0 level_complete");
    // Level 14 is 2 * 5 + 3 + 1. The step count is 0 although the stock was tapped, because draws
    // are not counted as moves.
    EXPECT_EQ(lastGameLog(), "lose 14 0 0 0 0");
    EXPECT_EQ(stored("roadmap_2_sublevel_point_3_type"), 2) << "still open";
    EXPECT_GT(score->getEndTime(), 0);

    // The board and the game's buttons stay still under the result: closing the dialog that
    // chose the map resumed nothing.
    for (const eng::EventListener* listener :
         eng::Director::instance().getEventDispatcher().getListenersForTarget(layer))
        EXPECT_TRUE(listener->isPaused());
    const std::size_t waste = cardsIn(kLocationWaste).size();
    tapOn(*stockView());
    EXPECT_EQ(cardsIn(kLocationWaste).size(), waste);
    // Calling the method directly goes round the paused listeners, so this shows that the menu
    // itself refuses to open under the result.
    layer->openMenu();
    step();
    EXPECT_EQ(shown<GameMenuDialog>(), nullptr);
    ASSERT_TRUE(tapButton("Next"));
    EXPECT_EQ(eng::Director::instance().getRunningScene(), mapScene);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, GameLayerLossTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "NoMoves" : "Menu");
                         });

}  // namespace
