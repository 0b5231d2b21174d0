// Written moves played on the game's own rules model, through the calls the play layer makes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/Notation.h"

class Card;
class Stage;

namespace solver {

// The cards a written move names on a Stage; null when there is none.
Card* wasteTopOf(const Stage& stage);
// A column's top card, or its placeholder when the column is empty.
Card* columnTopOf(const Stage& stage, int column);
// A foundation pile's top card, or its placeholder when the pile is empty.
Card* pileTopOf(const Stage& stage, int pile);
// The card at `row` of `column`, rows counted from 0 at the bottom, face-down cards included.
Card* columnCardOf(const Stage& stage, int column, int row);

// A move the rules model refuses; the message names the move and why.
class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A Stage dealt from a pattern, on which steps are played as the play layer plays them: a
// card moves only when its pile's canMoveCard lets it and the target pile's canCardLayOnCard
// takes it on the target (a column's or pile's top card, or its placeholder when empty), and
// then by the target pile's handleCard; a draw is Deck::pushToThreeTuple(3) on a stock that
// has cards, a redeal Deck::pullFromThreeTuple() on an empty one.
class StageReplay {
  public:
    // The pattern must be a valid one (see parseDeal).
    explicit StageReplay(const std::string& pattern);
    ~StageReplay();
    StageReplay(const StageReplay&) = delete;
    StageReplay& operator=(const StageReplay&) = delete;

    // Throws ReplayError when the rules model refuses the step; the board is then unchanged.
    void play(const Step& step);
    int foundationCount() const;
    const Stage& stage() const { return *stage_; }

  private:
    void moveCard(Card* card, Card* target, const Step& step);

    std::unique_ptr<Stage> stage_;
};

// Plays the steps from the deal, stopping at the first refused one (ReplayError, whose message
// says which move it was); returns the cards then on the foundations.
int replay(const std::string& pattern, const std::vector<Step>& steps);

}  // namespace solver
