// The engine's random source: uniform integers and floats from one seedable generator.
#pragma once

#include <cstdint>

namespace eng::random {

void seed(std::uint32_t value);
// Uniform in [low, high], both included.
int uniformInt(int low, int high);
// Uniform in [0, 1).
float uniform01();

}  // namespace eng::random
