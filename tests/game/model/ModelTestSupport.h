// Helpers for rules-model tests: card codes, deal patterns, hand-laid piles and stages, board
// records.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "model/Card.h"
#include "model/Foundation.h"
#include "model/Stage.h"
#include "model/Table.h"
#include "model/ThreeTuplePile.h"

class Location;
class Move;

namespace model_test {

// "7H" -> hearts, seven; "TS" -> spades, ten.
CardSuitAndValue parseCode(const std::string& code);
// The code of a card, "--" for a placeholder.
std::string codeOf(const Card& card);
// The codes of `cards`, in order.
std::vector<std::string> codesOf(const std::vector<Card*>& cards);
// The 52 codes, clubs ace to king, then diamonds, spades and hearts.
std::vector<std::string> allCodes();
// A 104-character pattern with `placed` (pattern index -> code) where given and the remaining
// cards, in `allCodes` order, everywhere else.
std::string patternWith(const std::map<int, std::string>& placed);
// The card with `code` on the stage (placeholders excluded); fails the test when missing.
Card* findCard(const Stage& stage, const std::string& code);

// Carries out a move as the play layer does: a snapshot, then the target pile's `handleCard`.
// Fails the test (and returns null) when the piles would refuse it.
Move* playMove(const Stage& stage, Card& moving, Card& target);
// Draws three as the play layer does, recorded for undo.
Move* drawThree(const Stage& stage);

// Empty piles and loose cards for rule tests; frees every card it made.
class HandBoard {
  public:
    HandBoard() = default;
    ~HandBoard();
    HandBoard(const HandBoard&) = delete;
    HandBoard& operator=(const HandBoard&) = delete;

    // A new face-up card in no pile.
    Card& loose(const std::string& code);
    // Lays `codes` bottom first on column `column` as a deal would, linked from its
    // placeholder; all but the last `faceUp` cards are face down. Returns them bottom first.
    std::vector<Card*> column(int column, std::initializer_list<const char*> codes, int faceUp = 1);
    Card& tablePlaceholder(int column) const { return *table.getDummyCards()[column]; }
    Card& foundationPlaceholder(int pile) const { return *foundation.getDummyCards()[pile]; }

    Table table;
    Foundation foundation;
    ThreeTuplePile waste;

  private:
    std::vector<Card*> made_;
};

// An empty deal's piles with cards laid on them by hand. The stage releases every card that lies
// in a pile when it is destroyed.
class HandStage {
  public:
    HandStage();

    // Lays `codes` ("7H", "TS", ...) bottom first on column `column`, linked from its
    // placeholder; all but the last `faceUp` are face down.
    std::vector<Card*> column(int column, std::initializer_list<const char*> codes, int faceUp = 1);
    // Lays `codes` face up on foundation pile `pile`, the ace first.
    std::vector<Card*> foundation(int pile, std::initializer_list<const char*> codes);
    // Draws a group of up to three onto the waste (the previous groups turn face down).
    std::vector<Card*> wasteGroup(std::initializer_list<const char*> codes);
    // Puts face-down cards on the stock, bottom first.
    std::vector<Card*> stock(std::initializer_list<const char*> codes);

    Stage stage;

  private:
    static Card* make(const char* code, CardFaceState face);
    // Lays `codes` on `placeholder` of `pile`, rows from 0, the first `faceDown` face down.
    static std::vector<Card*> lay(Location& pile, Card& placeholder, int pileIndex,
                                  std::initializer_list<const char*> codes, int faceDown);
};

// One card's place on the board.
struct CardRecord {
    const Card* card;
    const Location* location;
    Position position;
    CardFaceState faceState;
    const Card* under;
    const Card* above;

    bool operator==(const CardRecord& other) const;
};

// The whole board: every card in a fixed order, and the stock's and the waste's card order.
struct BoardRecord {
    std::vector<CardRecord> cards;
    std::vector<Card*> stock;
    std::vector<Card*> waste;
};

// Records `cards` (a deal's `getAllCards` taken once, so the order stays fixed) on `stage`.
BoardRecord recordBoard(const std::vector<Card*>& cards, const Stage& stage);
// Empty when equal; otherwise a description of the first difference.
std::string describeDifference(const BoardRecord& expected, const BoardRecord& actual);

}  // namespace model_test
