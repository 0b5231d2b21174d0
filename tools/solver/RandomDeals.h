// Seeded random deals, the same on every machine and library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solver {

// `count` deal patterns, uniformly shuffled by Fisher-Yates over the standard 32-bit Mersenne
// Twister seeded with `seed` (its raw output, unlike the standard distributions, is fixed by
// the standard); deal i is always the same for a seed, whatever the count.
std::vector<std::string> randomPatterns(std::uint32_t seed, int count);

}  // namespace solver
