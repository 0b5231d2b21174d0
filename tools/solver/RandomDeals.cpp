// Fisher-Yates with rejection sampling, so no card position is favoured.
#include "solver/RandomDeals.h"

#include <numeric>
#include <random>

#include "solver/Cards.h"

namespace solver {
namespace {

// Draws an unbiased number below `bound`, which must not be 0, by throwing away engine values from
// the uneven end of the range.
std::uint32_t below(std::mt19937& engine, std::uint32_t bound) {
    // For 52 the limit is 4294967248, a multiple of 52, so each remainder is equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t value = 0;
    do {
        value = static_cast<std::uint32_t>(engine());
    } while (value >= limit);
    return value % bound;
}

}  // namespace

std::vector<std::string> randomPatterns(std::uint32_t seed, int count) {
    std::mt19937 engine(seed);
    std::vector<std::string> patterns;
    for (int n = 0; n < count; ++n) {
        std::vector<CardId> deck(kCardCount);
        std::iota(deck.begin(), deck.end(), CardId{0});
        // Position i swaps with one of 0 to i, itself included; position 0 has no choice left.
        for (int i = kCardCount - 1; i > 0; --i) {
            std::swap(deck[i], deck[below(engine, static_cast<std::uint32_t>(i) + 1)]);
        }
        std::string pattern;
        for (CardId card : deck) {
            pattern += nameOf(card);
        }
        patterns.push_back(pattern);
    }
    return patterns;
}

}  // namespace solver
