// Random scripts: one Mersenne Twister, whose output the C++ standard fixes, read through plain
// remainders, so a seed makes the same script with every standard library.
#include "autoplay/RandomTouchScript.h"

#include <initializer_list>
#include <random>

namespace autoplay {
namespace {

// Shares of the step kinds, in percent, in this order; waits take the rest.
constexpr unsigned kPokeShare = 34;
constexpr unsigned kTapShare = 14;
constexpr unsigned kDragShare = 8;
constexpr unsigned kPlayShare = 12;
constexpr unsigned kPokeChoices = 997;  // a prime, so pokes reach every index of short lists
constexpr unsigned kMostPlays = 25;

class Draws {
  public:
    explicit Draws(std::uint32_t seed) : generator_(seed) {}
    // 0 to count - 1.
    unsigned below(unsigned count) { return static_cast<unsigned>(generator_() % count); }
    unsigned coordinate(float extent) { return below(static_cast<unsigned>(extent)); }

  private:
    std::mt19937 generator_;
};

// "verb a b ..." and a line break.
std::string line(const char* verb, std::initializer_list<unsigned> numbers) {
    std::string text = verb;
    for (const unsigned number : numbers)
        text += " " + std::to_string(number);
    return text + "\n";
}

std::string randomDrag(Draws& draws, const eng::Size& window) {
    const unsigned x1 = draws.coordinate(window.width);
    const unsigned y1 = draws.coordinate(window.height);
    const bool upOrDown = draws.below(4) != 0;
    const unsigned x2 = upOrDown ? x1 : draws.coordinate(window.width);
    const unsigned y2 = draws.coordinate(window.height);
    return line("drag", {x1, y1, x2, y2});
}

// Tenths of a second: mostly under one second, some of a few seconds, a few long ones for the
// timers (the chest's countdown, the result's count-up, the ship's voyage).
std::string randomWait(Draws& draws) {
    const unsigned kind = draws.below(10);
    unsigned tenths = 1 + draws.below(10);
    if (kind >= 6 && kind <= 8)
        tenths = 10 + draws.below(31);
    else if (kind == 9)
        tenths = 50 + draws.below(251);
    return "wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\n";
}

std::string randomStep(Draws& draws, const eng::Size& window) {
    unsigned share = draws.below(100);
    if (share < kPokeShare)
        return line("poke", {draws.below(kPokeChoices)});
    share -= kPokeShare;
    if (share < kTapShare) {
        const unsigned x = draws.coordinate(window.width);
        return line("tap", {x, draws.coordinate(window.height)});
    }
    share -= kTapShare;
    if (share < kDragShare)
        return randomDrag(draws, window);
    share -= kDragShare;
    if (share < kPlayShare)
        return line("play", {1 + draws.below(kMostPlays)});
    return randomWait(draws);
}

}  // namespace

std::string randomTouchScript(std::uint32_t seed, int steps, const eng::Size& window) {
    Draws draws(seed);
    std::string script = "# random touches from seed " + std::to_string(seed) + "\nwait 1\n";
    for (int i = 0; i < steps; ++i)
        script += randomStep(draws, window);
    return script;
}

}  // namespace autoplay
