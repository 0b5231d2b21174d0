// Score table, penalties and the game's clock.
#include "common/manager/ui/ScoreManager.h"

#include "common/utils/CommonUtils.h"
#include "model/Deck.h"

namespace {

// Keeps the score, the clock and the penalty marks of one game. Card moves, elapsed time and
// redeals each work out their own points, and all of them go through incrementScore(), which holds
// the total at 0 or above. The two penalties are asked far more often than they are due, so each
// remembers the value it last charged for. resetScoreManager() clears those marks together with
// the clock.
constexpr int kFoundationPoints = 10;
constexpr int kRevealPoints = 5;
constexpr int kWasteToTableauPoints = 5;
constexpr int kFoundationToTableauPoints = -15;
constexpr float kTimePenaltyInterval = 10;
constexpr int kTimePenaltyPoints = -2;
constexpr int kFirstPenalisedRedeal = 3;
constexpr int kRedealPenaltyPoints = -20;

int nowInSeconds() {
    return static_cast<int>(getTimestampInSeconds());
}

}  // namespace

ScoreManager* ScoreManager::create() {
    return eng::createAutoreleased<ScoreManager>();
}

ScoreManager::~ScoreManager() = default;

void ScoreManager::startGame() {
    // A start time of 0 means not started, so later calls keep the first reading.
    if (startTime_ == 0) {
        startTime_ = nowInSeconds();
    }
}

void ScoreManager::endGame(int bonus) {
    incrementScore(bonus);
    endTime_ = nowInSeconds();
}

int ScoreManager::timeElapsed() const {
    if (startTime_ == 0) {
        return 0;
    }
    // An end time of 0 means the game is still running: started at 1000 and read at 1065, it gives
    // 65.
    return (endTime_ != 0 ? endTime_ : nowInSeconds()) - startTime_;
}

void ScoreManager::updateScore(CardLocation from, CardLocation to, bool reveals) {
    switch (from) {
        case kLocationFoundation:
            if (to == kLocationTableau) {
                incrementScore(kFoundationToTableauPoints);
            }
            break;
        case kLocationTableau:
            if (to == kLocationFoundation) {
                incrementScore(kFoundationPoints);
            }
            // Tested apart from the destination, so a revealing move to the foundation earns 10 +
            // 5 = 15 and one within the tableau earns 5.
            if (reveals) {
                incrementScore(kRevealPoints);
            }
            break;
        case kLocationWaste:
            if (to == kLocationFoundation) {
                incrementScore(kFoundationPoints);
            } else if (to == kLocationTableau) {
                incrementScore(kWasteToTableauPoints);
            }
            break;
        default:
            break;
    }
}

void ScoreManager::updateScore(float elapsedSeconds) {
    if (elapsedSeconds - lastPlayTimeScoreUpdated_ >= kTimePenaltyInterval) {
        incrementScore(kTimePenaltyPoints);
        // Stores the actual time, not a multiple of ten: charged at 25, the next penalty comes at
        // 35, and a long gap costs only one.
        lastPlayTimeScoreUpdated_ = elapsedSeconds;
    }
}

void ScoreManager::updateByRedeals(const Deck& deck) {
    const int redeals = deck.getRedealCount();
    // Draws at an unchanged count are not charged again: the first at count 3 costs 20 points, the
    // next is free until the count reaches 4.
    if (redeals >= kFirstPenalisedRedeal && static_cast<float>(redeals) != lastRedealCount_) {
        incrementScore(kRedealPenaltyPoints);
        lastRedealCount_ = static_cast<float>(redeals);
    }
}

void ScoreManager::incrementScore(int points) {
    score_ += points;
    if (score_ < 0) {
        score_ = 0;
    }
}

void ScoreManager::resetScoreManager() {
    score_ = 0;
    // A mark left at 300 would hold off the next game's first time penalty until 310 seconds.
    lastPlayTimeScoreUpdated_ = 0;
    lastRedealCount_ = 0;
    startTime_ = 0;
    endTime_ = 0;
    moveCount_ = 0;
    hintCount_ = 0;
    undoCount_ = 0;
}
