// Fuzzes deal patterns as a catalogue download could bring them: whatever the parser gives must
// deal, draw, redeal and answer the rules questions without harm.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/DealRules.h"
#include "model/Deck.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"

namespace {

bool inRange(const CardSuitAndValue& card) {
    return card.suit >= -1 && card.suit <= 3 && card.value >= -1 && card.value <= 12;
}

// Two passes through the stock, three cards a draw, asking the rules after each draw.
void playThroughTheStock(Stage& stage) {
    Deck& deck = *stage.getDeck();
    for (int pass = 0; pass < 2; ++pass) {
        for (int draw = 0; draw < 9; ++draw) {
            deck.pushToThreeTuple(3);
            (void)isAnyMoveLeft(stage);
            (void)isDealWon(stage);
        }
        deck.pullFromThreeTuple();
    }
    (void)finishPileOfSuit(stage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pattern(reinterpret_cast<const char*>(data), size);
    const std::vector<CardSuitAndValue> cards = ShuffleAdapter::parseShuffleString(pattern.c_str());
    if (cards.empty())
        return 0;
    if (cards.size() != ShuffleAdapter::kDealSize)
        std::abort();
    for (const CardSuitAndValue& card : cards) {
        if (!inRange(card))
            std::abort();
    }
    Stage stage(cards);
    if (stage.getValidCards().size() != ShuffleAdapter::kDealSize)
        std::abort();
    playThroughTheStock(stage);
    if (stage.getValidCards().size() != ShuffleAdapter::kDealSize)
        std::abort();
    return 0;
}
