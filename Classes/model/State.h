// A snapshot of every card of a deal, taken before a move so that the move can be undone.
#pragma once

#include <vector>

class CardState;
class Stage;

// Owns its card records and deletes them with itself.
class State {
  public:
    // Takes ownership of the records, one per card, in `Stage::getAllCards` order.
    explicit State(const std::vector<CardState*>& cardStates);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Reverts every record in list order. Reverting again leaves the same board.
    void revert();
    const std::vector<CardState*>& getCardStates() const { return cardStates_; }

  private:
    std::vector<CardState*> cardStates_;
};

// A new snapshot of every card of `stage`, placeholders included (64 records for a deal), in
// `Stage::getAllCards` order; the caller owns it (usually by handing it to a `Move`).
State* takeSnapshot(const Stage& stage);
