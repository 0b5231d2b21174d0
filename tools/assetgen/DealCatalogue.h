// The starting deal catalogue and price table of the packaged database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Deal {
    int id = 0;           // 1, 2, ... in catalogue order
    int complexity = 0;   // 1 to kComplexities
    std::string pattern;  // 104 characters: 52 pairs of value ("A23456789TJQK") and suit ("CDSH")
};

struct LevelPrice {
    int level = 0;  // the complexity index 1 to 125
    int cost = 0;
    int minComplexity = 0;
};

constexpr int kComplexities = 7;
constexpr int kLevels = 125;

// `perComplexity` distinct deals of every complexity from 1 to kComplexities, made from `seed`
// alone (the same seed gives the same catalogue on every machine). The deals are shuffled, then
// ranked by how deeply their aces and twos lie buried, and the easiest share gets complexity 1.
std::vector<Deal> makeDeals(std::uint32_t seed, int perComplexity);

// The price table: within each city the five sub-levels cost 10 × (city + 1) plus 0, 2, 4, 6 and
// 8 coins, so prices rise along the voyage; the least complexity grows by city from 1 to 4.
std::vector<LevelPrice> makeLevelPrices();

}  // namespace assetgen
