// Whole-board snapshots and their revert.
#include "model/State.h"

#include "model/CardState.h"
#include "model/Stage.h"

State::State(const std::vector<CardState*>& cardStates) : cardStates_(cardStates) {}

State::~State() {
    for (CardState* cardState : cardStates_) {
        delete cardState;
    }
}

void State::revert() {
    // List order matters: cards going back to the stock are appended in their old order.
    for (CardState* cardState : cardStates_) {
        cardState->revert();
    }
}

State* takeSnapshot(const Stage& stage) {
    std::vector<Card*> cards = stage.getAllCards();
    std::vector<CardState*> cardStates;
    cardStates.reserve(cards.size());
    for (Card* card : cards) {
        cardStates.push_back(new CardState(card));
    }
    return new State(cardStates);
}
