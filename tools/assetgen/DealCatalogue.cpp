// Seeded deals: a Fisher-Yates shuffle over the standard 32-bit Mersenne Twister, whose output
// (unlike the standard distributions) is the same with every library.
#include "assetgen/DealCatalogue.h"

#include <algorithm>
#include <random>
#include <set>

namespace assetgen {
namespace {

constexpr int kCards = 52;
constexpr int kTableauCards = 28;
const char kValues[] = "A23456789TJQK";
const char kSuits[] = "CDSH";

// A whole number below `bound` without modulo bias.
std::uint32_t below(std::mt19937& engine, std::uint32_t bound) {
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t value = 0;
    do {
        value = static_cast<std::uint32_t>(engine());
    } while (value >= limit);
    return value % bound;
}

// Cards are numbered suit * 13 + value.
std::vector<int> shuffledDeck(std::mt19937& engine) {
    std::vector<int> deck(kCards);
    for (int card = 0; card < kCards; ++card) {
        deck[card] = card;
    }
    for (int i = kCards - 1; i > 0; --i) {
        std::swap(deck[i], deck[below(engine, static_cast<std::uint32_t>(i) + 1)]);
    }
    return deck;
}

std::string patternOf(const std::vector<int>& deck) {
    std::string pattern;
    for (int card : deck) {
        pattern += kValues[card % 13];
        pattern += kSuits[card / 13];
    }
    return pattern;
}

// The pattern's tableau cards row by row: row r holds columns r to 6.
void tableauSlot(int index, int& column, int& row) {
    row = 0;
    int start = 0;
    while (index >= start + (7 - row)) {
        start += 7 - row;
        ++row;
    }
    column = row + (index - start);
}

// How hard the deal starts: the cards lying on each ace and two of the tableau, and the draws
// of the first pass that bury them in the stock, summed.
int buriedLowCards(const std::vector<int>& deck) {
    int score = 0;
    for (int position = 0; position < kCards; ++position) {
        if (deck[position] % 13 > 1) {
            continue;
        }
        if (position < kTableauCards) {
            int column = 0;
            int row = 0;
            tableauSlot(position, column, row);
            score += column - row;
        } else {
            score += 2 - (position - kTableauCards) % 3;
        }
    }
    return score;
}

}  // namespace

std::vector<Deal> makeDeals(std::uint32_t seed, int perComplexity) {
    std::mt19937 engine(seed);
    std::set<std::string> seen;
    std::vector<std::pair<int, std::string>> ranked;  // (score, pattern)
    while (static_cast<int>(ranked.size()) < perComplexity * kComplexities) {
        const std::vector<int> deck = shuffledDeck(engine);
        std::string pattern = patternOf(deck);
        if (seen.insert(pattern).second) {
            ranked.emplace_back(buriedLowCards(deck), std::move(pattern));
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Deal> deals;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const int complexity = static_cast<int>(i) / perComplexity + 1;
        deals.push_back({static_cast<int>(i) + 1, complexity, ranked[i].second});
    }
    return deals;
}

std::vector<LevelPrice> makeLevelPrices() {
    std::vector<LevelPrice> prices;
    for (int level = 1; level <= kLevels; ++level) {
        const int city = (level - 1) / 5;
        const int subLevel = (level - 1) % 5;
        prices.push_back({level, 10 * (city + 1) + 2 * subLevel, 1 + city * 4 / 25});
    }
    return prices;
}

}  // namespace assetgen
