// The starting deal catalogue and price table of the packaged database.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct Deal {
    int id = 0;           // 1, 2, ... in catalogue order
    int complexity = 0;   // 1 to 7
    std::string pattern;  // 104 characters: 52 pairs of value ("A23456789TJQK") and suit ("CDSH")
};

struct LevelPrice {
    int level = 0;  // the complexity index 1 to 125
    int cost = 0;
    int minComplexity = 0;
};

constexpr int kLevels = 125;

// The deals of the solver's catalogue table (tools/solver/catalogue.txt), ids 1, 2, ... in
// table order: each won by the solver and graded by the board player (see the table's own
// comment lines). Throws std::runtime_error naming the line for a table it cannot read.
std::vector<Deal> readDeals(const std::string& tablePath);

// The price table: within each city the five sub-levels cost 10 × (city + 1) plus 0, 2, 4, 6 and
// 8 coins, so prices rise along the voyage; the least complexity grows by city from 1 to 4.
std::vector<LevelPrice> makeLevelPrices();

}  // namespace assetgen
