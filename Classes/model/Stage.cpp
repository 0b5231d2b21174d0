// Building a deal's piles, listing its cards and freeing them.
#include "model/Stage.h"

#include "model/Card.h"
#include "model/Deck.h"
#include "model/Foundation.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

Stage::Stage(const std::vector<CardSuitAndValue>& cards) {
    // Members are set in build order, not field order: the stock deals onto the tableau.
    waste_ = new ThreeTuplePile();
    foundation_ = new Foundation();
    table_ = new Table();
    deck_ = new Deck(*waste_, *table_, cards);
}

Stage::~Stage() {
    for (Card* card : getValidCards()) {
        card->release();
    }
    delete deck_;
    delete table_;
    delete foundation_;
    delete waste_;
}

std::vector<Card*> Stage::getAllCards() const {
    std::vector<Card*> all = concateVectors(deck_->getCards(), deck_->getDummyCards());
    all = concateVectors(all, table_->getCards());
    all = concateVectors(all, table_->getDummyCards());
    all = concateVectors(all, foundation_->getCards());
    all = concateVectors(all, foundation_->getDummyCards());
    return concateVectors(all, waste_->getCards());
}

std::vector<Card*> Stage::getValidCards() const {
    std::vector<Card*> valid;
    for (Card* card : getAllCards()) {
        if (!card->isDummy()) {
            valid.push_back(card);
        }
    }
    return valid;
}
