// The moves worth trying from a position, best first.
#pragma once

#include <array>

#include "solver/Board.h"
#include "solver/Move.h"

namespace solver {

// One move, or two made as one when the first is only worth making for the second.
struct Candidate {
    std::array<Move, 2> steps;
    int count = 1;
    int score = 0;
};

// A bounded list; a position has far fewer candidates than this (a top takes at most two
// cards, and each placement needs a top).
struct MoveList {
    static constexpr int kCapacity = 128;
    std::array<Candidate, kCapacity> items;
    int size = 0;

    void add(const Move& move, int score);
    void add(const Move& first, const Move& second, int score);
    // Orders the candidates by score, highest first, ties in the order they were added.
    void sort();
};

// Every move that can matter (column tops safe up are already up: Board::playTopUp). A move
// that gains something only through one next move comes paired with it, since everything else
// commutes with it:
// - a run moved to empty its column, with a king coming to that column;
// - part of a run moved off a card, with that card going up, or with the run's twin (same
//   value and colour) coming onto it;
// - a foundation card taken down, with one of the two cards that fit on it coming onto it.
// Left out, as they gain nothing: a king from an otherwise empty column to another; a run to a
// second empty column, or to the higher of two twins that are both tops; aces, twos and cards
// safe up taken down; a talon card, or a column top alone, onto the tableau when it could go
// up (up, it can still come down onto the same top later, when a card is to be laid on it).
//
// Talon cards come with the draws that reach them, in this pass or after one redeal. The order
// is a judgement: cards up, moves that turn a face-down card (more face-down cards first),
// talon cards onto the tableau, the pairs, then the rest.
void generateMoves(const Board& board, MoveList& list);

// Waste sizes at which a talon card is on top, reachable by draws alone or by drawing through,
// redealing and drawing again; each with whether it needs the redeal. Returns the count.
struct TalonReach {
    int wasteSize;
    bool redeal;
};
int reachableTalon(const Board& board, std::array<TalonReach, kTalonCount>& reach);

}  // namespace solver
