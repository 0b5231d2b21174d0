// One step of the solver's search: a card (or run) moved, with the draws it needs folded in.
#pragma once

#include <cstdint>

namespace solver {

// Talon moves name the card by the waste size at which it is on top (draws, and a redeal if
// needed, come first); the draws themselves are not moves of the search, since they commute
// with every other move.
struct Move {
    enum class Kind : std::uint8_t {
        TalonToFoundation,    // from: the waste size with the card on top (card talon[from - 1])
        TalonToTableau,       // from as above; to: column
        TableauToFoundation,  // from: column
        TableauToTableau,     // from: column; index: first moved card within its face-up run;
                              // to: column
        FoundationToTableau,  // from: suit; to: column
    };
    Kind kind;
    std::uint8_t from = 0;
    std::uint8_t index = 0;
    std::uint8_t to = 0;
};

}  // namespace solver
