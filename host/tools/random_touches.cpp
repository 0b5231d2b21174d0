// Prints a script of random touches and waits for the host's 1920 x 1080 window, made from a
// seed: "random_touches SEED [STEPS]" (300 steps by default).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "autoplay/RandomTouchScript.h"

namespace {

constexpr int kDefaultSteps = 300;
constexpr int kMostSteps = 100000;

bool readWhole(const char* text, unsigned long long most, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' && text[0] != '-' && out <= most;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0;
    unsigned long long steps = kDefaultSteps;
    if (argc < 2 || argc > 3 || !readWhole(argv[1], 0xFFFFFFFFULL, seed) ||
        (argc == 3 && !readWhole(argv[2], kMostSteps, steps))) {
        std::fputs(
            "usage: random_touches SEED [STEPS]\n"
            "Prints a script of random touches and waits for the host's --script, made\n"
            "from SEED (0 to 4294967295) alone; STEPS steps (1 to 100000, 300 by default).\n",
            stderr);
        return 2;
    }
    const std::string script = autoplay::randomTouchScript(
        static_cast<std::uint32_t>(seed), static_cast<int>(steps), eng::Size(1920, 1080));
    std::fputs(script.c_str(), stdout);
    return 0;
}
