// The per-game score, its penalties, the counters and the game's clock.
#include "common/manager/ui/ScoreManager.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "game/model/ModelTestSupport.h"
#include "model/Deck.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "support/EngineTest.h"

namespace {

// Drives one ScoreManager through the calls of a game and checks the score, counters and times
// after them. Each test gets a new scorer in SetUp(), held by a reference until TearDown(), so
// nothing carries over between tests. The score changes by direct amounts, by card moves and by
// penalties for play time and redeals. For the penalties the scorer remembers the time or redeal
// count it last charged for, so the order and repetition of calls matter. Times come from the
// engine clock, which the tests move forward by hand.
class ScoreManagerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        score = ScoreManager::create();
        score->retain();  // as the top bar does
    }
    void TearDown() override {
        // Matches the retain() in SetUp() and comes before the base class takes the engine down.
        score->release();
        EngineTest::TearDown();
    }

    // Every field 0, as made and after a reset.
    void expectFresh() const {
        EXPECT_EQ(score->getScore(), 0);
        EXPECT_FLOAT_EQ(score->getLastPlayTimeScoreUpdated(), 0);
        EXPECT_FLOAT_EQ(score->getLastRedealCount(), 0);
        EXPECT_EQ(score->getStartTime(), 0);
        EXPECT_EQ(score->getEndTime(), 0);
        EXPECT_EQ(score->getMoveCount(), 0);
        EXPECT_EQ(score->getHintCount(), 0);
        EXPECT_EQ(score->getUndoCount(), 0);
        // With no start time there is no elapsed time, whatever the clock reads.
        EXPECT_EQ(score->timeElapsed(), 0);
    }

    ScoreManager* score = nullptr;
};

TEST_F(ScoreManagerTest, StartsAtZero) {
    expectFresh();
}

TEST_F(ScoreManagerTest, PointsForEachCardMove) {
    struct Case {
        CardLocation from;
        CardLocation to;
        bool reveals;
        int points;
    };
    // A card reaching the foundation earns 10, and 5 more if it uncovers a tableau card, which
    // makes 15. From the waste the reveal flag adds nothing: 5 points either way.
    const Case cases[] = {
        {kLocationTableau, kLocationFoundation, false, 10},
        {kLocationTableau, kLocationFoundation, true, 15},
        {kLocationTableau, kLocationTableau, true, 5},
        {kLocationTableau, kLocationTableau, false, 0},
        {kLocationWaste, kLocationFoundation, false, 10},
        {kLocationWaste, kLocationTableau, false, 5},
        {kLocationWaste, kLocationTableau, true, 5},
        {kLocationFoundation, kLocationTableau, false, -15},
        {kLocationFoundation, kLocationTableau, true, -15},
        {kLocationFoundation, kLocationFoundation, false, 0},
        {kLocationStock, kLocationWaste, false, 0},
        {kLocationStock, kLocationTableau, true, 0},
    };
    for (const Case& c : cases) {
        score->resetScoreManager();
        // The score stops at zero, so a base of 100 is needed for the -15 cases to show in full.
        // The reset before it keeps one case from adding to the next.
        score->incrementScore(100);
        score->updateScore(c.from, c.to, c.reveals);
        EXPECT_EQ(score->getScore() - 100, c.points)
            << c.from << " to " << c.to << (c.reveals ? " revealing" : "");
    }
}

TEST_F(ScoreManagerTest, ScoreNeverDropsBelowZero) {
    // 0 - 15 stays at 0, and below 12 - 20 gives 0 and not -8. Both ways of changing the score
    // share the floor.
    score->updateScore(kLocationFoundation, kLocationTableau, false);
    EXPECT_EQ(score->getScore(), 0);
    score->incrementScore(12);
    score->incrementScore(-20);
    EXPECT_EQ(score->getScore(), 0);
}

TEST_F(ScoreManagerTest, TwoPointsOffEveryTenSecondsOfPlay) {
    score->incrementScore(100);
    // Ten seconds are counted from the last charge, not from round tens. The charge at 31 s makes
    // the next one due at 41 s, so 40 s still shows 94 and 41 s shows 92.
    const struct {
        float elapsed;
        int score;
    } frames[] = {{1, 100}, {9, 100}, {10, 98}, {15, 98}, {19, 98},
                  {20, 96}, {31, 94}, {40, 94}, {41, 92}};
    for (const auto& frame : frames) {
        score->updateScore(frame.elapsed);
        EXPECT_EQ(score->getScore(), frame.score) << frame.elapsed << " s";
    }
    // The time of the last charge is kept as it was passed in, not rounded down to 40.
    EXPECT_FLOAT_EQ(score->getLastPlayTimeScoreUpdated(), 41);
}

TEST_F(ScoreManagerTest, DrawsAfterTheThirdRedealCostTwentyOncePerRedeal) {
    Stage stage(ShuffleAdapter::parseShuffleString(model_test::patternWith({}).c_str()));
    Deck& deck = *stage.getDeck();
    score->incrementScore(100);
    for (int redeal = 1; redeal <= 2; ++redeal) {
        // Each pull on this deck counts as one redeal; the scorer reads the count from the deck
        // when updateByRedeals() is called.
        deck.pullFromThreeTuple();
        score->updateByRedeals(deck);
    }
    EXPECT_EQ(score->getScore(), 100);
    deck.pullFromThreeTuple();
    score->updateByRedeals(deck);
    // The same redeal count a second time costs nothing: the score goes from 100 to 80, not to 60.
    score->updateByRedeals(deck);
    EXPECT_EQ(score->getScore(), 80);
    EXPECT_FLOAT_EQ(score->getLastRedealCount(), 3);
    // A fourth redeal is a new count, so it costs another 20.
    deck.pullFromThreeTuple();
    score->updateByRedeals(deck);
    EXPECT_EQ(score->getScore(), 60);
}

TEST_F(ScoreManagerTest, ClockRunsFromTheFirstTouchToTheEnd) {
    // Time that passes before startGame() is not play time.
    eng::Clock::advance(5);
    EXPECT_EQ(score->timeElapsed(), 0);
    score->startGame();
    EXPECT_EQ(score->getStartTime(), kStartEpochSeconds + 5);
    eng::Clock::advance(42);
    score->startGame();  // later touches do not restart it
    EXPECT_EQ(score->getStartTime(), kStartEpochSeconds + 5);
    EXPECT_EQ(score->timeElapsed(), 42);

    score->endGame(25);
    // 5 s before the start and 42 s of play put the end at 47 s after the base time.
    EXPECT_EQ(score->getEndTime(), kStartEpochSeconds + 47);
    EXPECT_EQ(score->getScore(), 25);
    eng::Clock::advance(600);  // the result is shown
    EXPECT_EQ(score->timeElapsed(), 42);
}

TEST_F(ScoreManagerTest, CountersAndReset) {
    Stage stage(ShuffleAdapter::parseShuffleString(model_test::patternWith({}).c_str()));
    for (int redeal = 1; redeal <= 3; ++redeal) {
        stage.getDeck()->pullFromThreeTuple();
    }
    // Leaves 3 as the last redeal count. The score is still 0, so the penalty itself cannot show.
    score->updateByRedeals(*stage.getDeck());
    score->startGame();
    score->incrementMoves();
    score->incrementMoves();
    score->incrementHints();
    score->incrementUndos();
    score->incrementScore(30);
    // Sets the last charged time to 10, so the reset has both penalty marks to clear as well as
    // the counters and times.
    score->updateScore(10.0f);
    EXPECT_EQ(score->getMoveCount(), 2);
    EXPECT_EQ(score->getHintCount(), 1);
    EXPECT_EQ(score->getUndoCount(), 1);
    score->endGame(0);

    score->resetScoreManager();
    expectFresh();
    // Moves the clock after the reset: a start time left over from the old game would show here as
    // elapsed seconds.
    eng::Clock::advance(3);
    EXPECT_EQ(score->timeElapsed(), 0) << "the clock starts again at the next touch";
}

}  // namespace
