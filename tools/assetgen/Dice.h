// The generator's own chance: a stable hash of a name and a small random sequence from it, the
// same with every standard library and on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// FNV-1a: a stable hash, the seed of every choice made from a name.
inline std::uint32_t hashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// xorshift32.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed | 1u) {}
    // A whole number from low to high, both included.
    int roll(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
    }
    // A number from low to high.
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(next() % 10000) / 10000.0f;
    }

  private:
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t state_;
};

}  // namespace assetgen
