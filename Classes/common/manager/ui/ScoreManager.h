// One game's clock, its move, hint and undo counters and its points score.
#pragma once

#include "engine/base/Object.h"
#include "model/CardTypes.h"

class Deck;

// Made per game scene and shared by the top bar (which retains it) and the play layer. Times are
// epoch seconds of the engine's wall clock. The score never drops below 0.
class ScoreManager : public eng::Object {
  public:
    // A new autoreleased manager with every field 0; null when memory runs out.
    static ScoreManager* create();
    ScoreManager() = default;
    bool init() { return true; }
    ~ScoreManager() override;

    virtual int getScore() const { return score_; }
    virtual float getLastPlayTimeScoreUpdated() const { return lastPlayTimeScoreUpdated_; }
    virtual float getLastRedealCount() const { return lastRedealCount_; }
    virtual int getStartTime() const { return startTime_; }
    virtual int getEndTime() const { return endTime_; }
    virtual int getMoveCount() const { return moveCount_; }
    virtual int getHintCount() const { return hintCount_; }
    virtual int getUndoCount() const { return undoCount_; }

    // Starts the clock now unless it has started already.
    void startGame();
    // Adds `bonus` (the coins won) to the score and stops the clock now.
    void endGame(int bonus);
    // Seconds of play: 0 before the start; end minus start once ended; otherwise until now.
    int timeElapsed() const;

    void incrementMoves() { ++moveCount_; }
    void incrementHints() { ++hintCount_; }
    void incrementUndos() { ++undoCount_; }

    // Points for a card move, asked before it is carried out: tableau to foundation +10, then +5
    // more for any tableau move that uncovers a face-down card (`reveals`); waste to foundation
    // +10, waste to tableau +5; foundation back to the tableau -15; anything else nothing.
    void updateScore(CardLocation from, CardLocation to, bool reveals);
    // The time penalty, asked every frame with the elapsed seconds: -2 once every 10 seconds.
    void updateScore(float elapsedSeconds);
    // The redeal penalty, asked on every draw: -20 once per redeal count from the third redeal.
    void updateByRedeals(const Deck& deck);
    // Adds `points`; a total below 0 becomes 0.
    void incrementScore(int points);
    // Every field back to 0: a new deal or a replay starts afresh.
    void resetScoreManager();

  private:
    int score_ = 0;
    float lastPlayTimeScoreUpdated_ = 0;
    float lastRedealCount_ = 0;
    int startTime_ = 0;
    int endTime_ = 0;
    int moveCount_ = 0;
    int hintCount_ = 0;
    int undoCount_ = 0;
};
