// How hard a deal is for the project's board player: the share of seeded plays it wins.
#pragma once

#include <cstdint>
#include <string>

#include "solver/CatalogueTable.h"

namespace solver {

struct Grade {
    int plays = 0;
    int wins = 0;
    bool firstChoiceWins = false;  // the player's own order, the one the host plays
    double share() const { return plays == 0 ? 0.0 : static_cast<double>(wins) / plays; }
};

// Plays the deal `plays` times with the board player's strategy (autoplay::choosePlay) on a
// bare Stage, through the moves the play layer makes: play 0 takes the first play of each
// step, as the host does; play k > 0 breaks ties at random, seeded with `seed` + k. A play is
// won when the game would finish it automatically (stock empty, at most three cards in the
// waste, no face-down card in the tableau), and lost when the player gives up or after
// kMaxPlays plays, as the whole-deal tests count it. The pattern must be valid.
Grade gradeDeal(const std::string& pattern, int plays, std::uint32_t seed);

constexpr int kMaxPlays = 1500;

// Complexity 1 to 7 of a deal the solver won, from its grade: 1 to 5 by the least share of
// plays won (kShareFloors), 6 for any win below that, 7 when the player never wins. Complexity
// 1 also needs the first-choice play to win, so the host, which plays that way, wins it.
int complexityOf(const Grade& grade);

constexpr double kShareFloors[5] = {0.90, 0.60, 0.45, 0.30, 0.15};

}  // namespace solver
