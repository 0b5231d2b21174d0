// One Mersenne Twister for the whole engine, main thread only.
#include "engine/base/Random.h"

#include <random>

namespace eng::random {
namespace {

std::mt19937& generator() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

}  // namespace

void seed(std::uint32_t value) {
    generator().seed(value);
}

int uniformInt(int low, int high) {
    if (high < low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(generator());
}

float uniform01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

}  // namespace eng::random
