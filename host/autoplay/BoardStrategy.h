// The board player's strategy, read from the rules model alone: the plays the host and the
// tests touch on the board, and the plays the deal grading makes on a bare Stage.
#pragma once

#include <optional>
#include <random>

class Card;
class Stage;

namespace autoplay {

// One play in the rules model.
struct StagePlay {
    enum class Kind {
        ToFoundation,  // the card up, onto `target` (the first pile that takes it)
        Drag,          // the card (with its run) onto `target`, a column top or placeholder
        Draw,          // three from the stock
        Redeal,        // the waste back into the empty stock
    };
    Kind kind;
    Card* card = nullptr;    // null for Draw and Redeal
    Card* target = nullptr;  // null for Draw and Redeal
};

// The strategy, in this order: a waste top or tableau top that a foundation takes; a tableau
// card (with its run) that another column takes where moving it turns a face-down card up or
// empties its column (a king at the bottom stays); the waste's top onto a column; a draw; a
// redeal, unless `idleRedeals` (redeals since the last card move) has reached kMaxIdleRedeals.
// Nothing when no step has a play: the player gives up.
//
// Within a step the first play found is taken (waste before tableau, columns and piles in the
// rules model's list order), or, with `tieBreak`, one of the step's plays at random.
std::optional<StagePlay> choosePlay(const Stage& stage, int idleRedeals,
                                    std::mt19937* tieBreak = nullptr);

constexpr int kMaxIdleRedeals = 4;

}  // namespace autoplay
