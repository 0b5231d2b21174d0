// Stock operations: the deal, draws of three and redeals.
#include "model/Deck.h"

#include <algorithm>
#include <random>

#include "common/utils/CommonUtils.h"
#include "model/Card.h"
#include "model/QuindleNotSupportedException.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

// Builds the stock from a parsed deal, gives cards to the tableau and the waste, and takes the
// waste back on a redeal. The bottom of the stock is the front of cards_, which is also where the
// deal takes its cards. The constructor numbers the cards after the deal, so those left count from
// 0: with 52 cards and 28 dealt, 0 to 23.
Deck::Deck(ThreeTuplePile& waste, Table& table, const std::vector<CardSuitAndValue>& cards)
    : waste_(&waste), table_(&table) {
    for (CardSuitAndValue element : cards) {
        // The plain append: a new card has no pile to leave.
        Location::addCard(*new Card(element.suit, element.value));
    }
    dealToTable();
    dummyCards_.push_back(makePlaceholder(Position{-1, -1}));
    int index = 0;
    for (Card* card : cards_) {
        card->setPosition(Position{index++, 0});
    }
}

Deck::~Deck() {
    releaseCards(dummyCards_);
}

Move* Deck::handleCard(Card&, Card&, State&) {
    throw new QuindleNotSupportedException();
}

bool Deck::canMoveCard(const Card&) const {
    return false;
}

bool Deck::canCardLayOnCard(const Card&, const Card&) const {
    return false;
}

void Deck::dealToTable() {
    std::size_t count = std::min<std::size_t>(kDealtCardCount, cards_.size());
    // Passes a copy of the pointers, so taking cards out of the stock does not upset the list
    // being dealt.
    table_->dealInitial(std::vector<Card*>(cards_.begin(), cards_.begin() + count));
}

void Deck::pushToThreeTuple(int count) {
    std::vector<Card*> drawn;
    for (int i = 0; i < count; ++i) {
        Card* card = popCard();
        if (card == nullptr) {
            // With two cards left, a draw of three hands over a group of two.
            break;
        }
        drawn.push_back(card);
    }
    waste_->addTuple(drawn);
}

void Deck::pullFromThreeTuple() {
    ++redealCount_;
    std::vector<Card*> waste = waste_->popAll();
    int index = 0;
    // Walks the popped list from its back, so its first card is added last and ends on top.
    for (auto newest = waste.rbegin(); newest != waste.rend(); ++newest) {
        Card* card = *newest;
        card->setPosition(Position{index++, 0});
        card->setFaceState(kFaceDown);
        addCard(*card);
    }
}

void Deck::shuffle() {
    std::minstd_rand0 generator(
        static_cast<std::minstd_rand0::result_type>(getTimestampInSeconds()));
    std::shuffle(cards_.begin(), cards_.end(), generator);
}
