// Deal records from their fields or a catalogue row.
#include "model/Shuffle.h"

#include <algorithm>

#include "model/DatabaseRow.h"
#include "model/ShuffleAdapter.h"

// Deal records are built from fields or a catalogue row, with the pattern kept as text. It is
// parsed anew on each request, so changing the pattern needs no other update.
Shuffle* Shuffle::create(int id, const char* pattern, int complexity) {
    Shuffle* shuffle = eng::createAutoreleased<Shuffle>();
    if (shuffle != nullptr) {
        shuffle->setId(id);
        shuffle->setPattern(pattern);
        shuffle->setComplexity(complexity);
    }
    return shuffle;
}

Shuffle* Shuffle::create(DatabaseRow* row) {
    if (row == nullptr) {
        return nullptr;
    }
    return create(row->intForColumn("id"), row->stringForColumn("pattern"),
                  row->intForColumn("complexity"));
}

std::vector<CardSuitAndValue> Shuffle::getParsedPattern() const {
    return ShuffleAdapter::parseShuffleString(pattern_.c_str());
}

bool Shuffle::isPlayable() const {
    const std::vector<CardSuitAndValue> cards = getParsedPattern();
    // The size is tested first because all_of is true for an empty list. A pattern of 103
    // characters still gives 52 cards, but the last has no suit and is refused here.
    return cards.size() == ShuffleAdapter::kDealSize &&
           std::all_of(cards.begin(), cards.end(), [](CardSuitAndValue card) {
               return card.suit != kSuitNone && card.value != kValueNone;
           });
}
