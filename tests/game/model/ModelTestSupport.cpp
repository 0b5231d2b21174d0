// Helpers for rules-model tests.
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "model/Deck.h"
#include "model/Location.h"
#include "model/Move.h"
#include "model/ShuffleAdapter.h"
#include "model/Stage.h"
#include "model/State.h"

namespace model_test {
namespace {

// The letters are indexed by the numeric card value and suit in codeOf, so their order must follow
// the two enums: value 0 is the ace, suit 0 is clubs. allCodes takes its order from them too.
const char kValues[] = "A23456789TJQK";
const char kSuits[] = "CDSH";

// The card itself must not be null, but either neighbour may be. A neighbour that is a placeholder
// prints as "--", so it can be told apart from no neighbour, which prints as "null". The pile
// appears as its address.
std::string describe(const CardRecord& record) {
    std::ostringstream text;
    text << codeOf(*record.card) << " in pile " << record.location << " at (" << record.position.x
         << ", " << record.position.y << ") face " << record.faceState << " under "
         << (record.under ? codeOf(*record.under) : "null") << " above "
         << (record.above ? codeOf(*record.above) : "null");
    return text.str();
}

std::string describe(const std::vector<Card*>& cards) {
    std::string text;
    for (const Card* card : cards) {
        text += codeOf(*card) + " ";
    }
    return text;
}

}  // namespace

// The value comes first in the code and the suit second, while the result holds them the other way
// round. at() throws when the code has fewer than two characters.
CardSuitAndValue parseCode(const std::string& code) {
    return {ShuffleAdapter::parseSuit(code.at(1)), ShuffleAdapter::parseValue(code.at(0))};
}

std::string codeOf(const Card& card) {
    // A placeholder has no letter in the two tables, so this test has to come before they are
    // indexed.
    if (card.getSuit() == kSuitNone || card.getValue() == kValueNone) {
        return "--";
    }
    // The braces build a string of these two characters: value 6 and suit 3 give "7H". Parentheses
    // would be read as a count and a fill character.
    return {kValues[card.getValue()], kSuits[card.getSuit()]};
}

std::vector<std::string> codesOf(const std::vector<Card*>& cards) {
    std::vector<std::string> codes;
    for (const Card* card : cards) {
        codes.push_back(codeOf(*card));
    }
    return codes;
}

std::vector<std::string> allCodes() {
    std::vector<std::string> codes;
    // Copying the arrays into strings drops their closing zero character, which a loop over the
    // arrays themselves would visit as one more suit and value.
    for (char suit : std::string(kSuits)) {
        for (char value : std::string(kValues)) {
            codes.push_back({value, suit});
        }
    }
    return codes;
}

std::string patternWith(const std::map<int, std::string>& placed) {
    std::vector<std::string> rest = allCodes();
    // A placed code leaves the rest so that it is not dealt twice. The indexes must lie in 0 to 51
    // and the codes must be valid and distinct, because only then are there exactly as many cards
    // left as free places.
    for (const auto& [index, code] : placed) {
        rest.erase(std::remove(rest.begin(), rest.end(), code), rest.end());
    }
    std::string pattern;
    auto next = rest.begin();
    for (int index = 0; index < 52; ++index) {
        auto found = placed.find(index);
        // The iterator moves on only at a free index. With "7H" placed at 0 the pattern starts
        // "7HAC2C", and hearts later run from 6H straight to 8H.
        pattern += found != placed.end() ? found->second : *next++;
    }
    return pattern;
}

Card* findCard(const Stage& stage, const std::string& code) {
    for (Card* card : stage.getValidCards()) {
        if (codeOf(*card) == code) {
            return card;
        }
    }
    // This marks the test as failed but does not stop it, so a caller must expect the null.
    ADD_FAILURE() << "no card " << code;
    return nullptr;
}

Move* playMove(const Stage& stage, Card& moving, Card& target) {
    Location* from = moving.getLocation();
    Location* to = target.getLocation();
    // Both piles are asked before anything changes, so a refused move leaves the board alone. The
    // null tests come first because a loose card has no pile to ask.
    if (from == nullptr || to == nullptr || !from->canMoveCard(moving) ||
        !to->canCardLayOnCard(moving, target)) {
        ADD_FAILURE() << "refused: " << codeOf(moving) << " on " << codeOf(target);
        return nullptr;
    }
    // The snapshot is an argument, so it is complete before the handler starts to move cards.
    return to->handleCard(moving, target, *takeSnapshot(stage));
}

Move* drawThree(const Stage& stage) {
    // The snapshot must be taken before the push, or undo would have the board after the draw to
    // go back to. The caller owns the returned move.
    auto* move = new Move(takeSnapshot(stage));
    stage.getDeck()->pushToThreeTuple(3);
    return move;
}

HandBoard::~HandBoard() {
    // Gives up the reference that came with each new, so a test must not release these cards
    // itself.
    for (Card* card : made_) {
        card->release();
    }
}

Card& HandBoard::loose(const std::string& code) {
    CardSuitAndValue parsed = parseCode(code);
    auto* card = new Card(parsed.suit, parsed.value);
    card->setFaceState(kFaceUp);
    made_.push_back(card);
    return *card;
}

std::vector<Card*> HandBoard::column(int column, std::initializer_list<const char*> codes,
                                     int faceUp) {
    std::vector<Card*> laid;
    Card* below = &tablePlaceholder(column);
    int row = 0;
    // Five codes with faceUp 2 give 3: rows 0 to 2 lie face down, rows 3 and 4 face up. If faceUp
    // exceeds the number of codes the result is negative and every card is face up.
    int faceDown = static_cast<int>(codes.size()) - faceUp;
    for (const char* code : codes) {
        Card& card = loose(code);
        card.setFaceState(row < faceDown ? kFaceDown : kFaceUp);
        // The row advances here, after the line above has used it to choose the face.
        card.setPosition({column, row++});
        card.setCardUnder(below);
        // Each link is set from both sides. Laying the same column a second time would start at
        // the placeholder again and overwrite its link to the first card.
        below->setCardAbove(&card);
        table.addCard(card);
        laid.push_back(&card);
        below = &card;
    }
    return laid;
}

bool CardRecord::operator==(const CardRecord& other) const {
    // Cards and piles are compared by address, so two records can match only when they were taken
    // from the same stage.
    return card == other.card && location == other.location && position == other.position &&
           faceState == other.faceState && under == other.under && above == other.above;
}

BoardRecord recordBoard(const std::vector<Card*>& cards, const Stage& stage) {
    BoardRecord board;
    board.cards.reserve(cards.size());
    for (const Card* card : cards) {
        // The record keeps pointers, so the cards must outlive it. Two records are compared index
        // by index and need the same card list.
        board.cards.push_back({card, card->getLocation(), card->getPosition(), card->getFaceState(),
                               card->getCardUnder(), card->getCardAbove()});
    }
    board.stock = stage.getDeck()->getCards();
    board.waste = stage.getThreeTuplePile()->getCards();
    return board;
}

std::string describeDifference(const BoardRecord& expected, const BoardRecord& actual) {
    // Single cards are compared before the piles because they give the more precise message. The
    // loop stops at the shorter list, and the size test after it reports the remainder.
    for (std::size_t i = 0; i < expected.cards.size() && i < actual.cards.size(); ++i) {
        if (!(expected.cards[i] == actual.cards[i])) {
            return "expected " + describe(expected.cards[i]) + ", got " + describe(actual.cards[i]);
        }
    }
    if (expected.cards.size() != actual.cards.size()) {
        return "card counts differ";
    }
    if (expected.stock != actual.stock) {
        return "stock: expected " + describe(expected.stock) + ", got " + describe(actual.stock);
    }
    if (expected.waste != actual.waste) {
        return "waste: expected " + describe(expected.waste) + ", got " + describe(actual.waste);
    }
    return "";
}

HandStage::HandStage() : stage({}) {}

Card* HandStage::make(const char* code, CardFaceState face) {
    CardSuitAndValue parsed = parseCode(code);
    // The new card belongs to nobody until a pile takes it, so every caller has to put it into one
    // of the stage's piles.
    auto* card = new Card(parsed.suit, parsed.value);
    card->setFaceState(face);
    return card;
}

std::vector<Card*> HandStage::lay(Location& pile, Card& placeholder, int pileIndex,
                                  std::initializer_list<const char*> codes, int faceDown) {
    std::vector<Card*> laid;
    Card* below = &placeholder;
    int row = 0;
    for (const char* code : codes) {
        // With faceDown zero or negative no card is face down, which is how foundation gets its
        // open pile.
        Card* card = make(code, row < faceDown ? kFaceDown : kFaceUp);
        pile.addCard(*card);
        card->setPosition({pileIndex, row++});
        card->setCardUnder(below);
        below->setCardAbove(card);
        laid.push_back(card);
        below = card;
    }
    return laid;
}

std::vector<Card*> HandStage::column(int column, std::initializer_list<const char*> codes,
                                     int faceUp) {
    Table& table = *stage.getTable();
    return lay(table, *table.getDummyCards()[column], column, codes,
               static_cast<int>(codes.size()) - faceUp);
}

std::vector<Card*> HandStage::foundation(int pile, std::initializer_list<const char*> codes) {
    Foundation& foundations = *stage.getFoundation();
    return lay(foundations, *foundations.getDummyCards()[pile], pile, codes, 0);
}

std::vector<Card*> HandStage::wasteGroup(std::initializer_list<const char*> codes) {
    std::vector<Card*> group;
    for (const char* code : codes) {
        // The cards are gathered first and handed over in one call, so they form one group. Two
        // calls of this method make two groups.
        group.push_back(make(code, kFaceUp));
    }
    stage.getThreeTuplePile()->addTuple(group);
    return group;
}

std::vector<Card*> HandStage::stock(std::initializer_list<const char*> codes) {
    Deck& deck = *stage.getDeck();
    std::vector<Card*> laid;
    for (const char* code : codes) {
        Card* card = make(code, kFaceDown);
        // The size is read before the push, so the first card gets x 0, and a later call goes on
        // counting from the cards already there.
        card->setPosition({static_cast<int>(deck.getCards().size()), 0});
        deck.pushCard(*card);
        laid.push_back(card);
    }
    return laid;
}

}  // namespace model_test
