// Command-line parsing of the host program.
#include "HostOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the argument list into a HostOptions, or prints the usage text and returns nothing at the
// first argument it cannot accept. Options are read from left to right, each with the value after
// it except the window switch, and numbers go through readNumber, which checks their range. The
// ban on a script together with a window is checked last, so the order of the two does not matter.
const char* const kUsage =
    "usage: host [--point 0-24] [--sublevel 0-4] [--data DIR] [--max-plays N]\n"
    "            [--script FILE | --window] [--screenshots DIR] [--seed N]\n"
    "            [--start-time SECONDS]\n"
    "Launches the game, logs in, and plays one deal of a city from the road map and back,\n"
    "on the virtual clock through touches, as a person would. With --script it follows the\n"
    "file's steps instead, one a line: wait SECONDS, tap X Y, drag X1 Y1 X2 Y2, press TITLE\n"
    "(window pixels, origin top-left; \"#\" starts a comment). With --window it opens a\n"
    "window on the real clock to play in with the mouse (Escape or closing it quits).\n"
    "--screenshots DIR writes a PNG of the screen each time the screen or the top dialog\n"
    "changes, and of the last frame, numbered in order (DIR/007-game.png). --seed N seeds the\n"
    "game's random choices; --start-time SECONDS starts the virtual clock then (epoch seconds).\n";

// Accepts a whole decimal number from low to high, both included, and leaves out untouched on
// failure.
bool readNumber(const char* text, long long low, long long high, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would spoil
    // the check below.
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // Refuses text without digits, text with something after the number such as "12x", and numbers
    // too large for long long.
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool readNumber(const char* text, int low, int high, int& out) {
    long long value = 0;
    // The long long argument selects the other overload, so this does not call itself. The bounds
    // are ints, so the cast below loses nothing.
    if (!readNumber(text, low, high, value))
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, char** argv) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        if (std::strcmp(name, "--window") == 0) {
            options.window = true;
            continue;
        }
        // Null when the option is the last argument; ok is then false, every branch is passed over
        // and the usage is printed.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (std::strcmp(name, "--point") == 0 && ok) {
            ok = readNumber(value, 0, 24, options.point);
        } else if (std::strcmp(name, "--sublevel") == 0 && ok) {
            ok = readNumber(value, 0, 4, options.subLevel);
        } else if (std::strcmp(name, "--max-plays") == 0 && ok) {
            ok = readNumber(value, 1, 1000000, options.maxPlays);
        } else if (std::strcmp(name, "--data") == 0 && ok) {
            options.dataFolder = value;
        } else if (std::strcmp(name, "--script") == 0 && ok) {
            options.scriptFile = value;
        } else if (std::strcmp(name, "--screenshots") == 0 && ok) {
            options.screenshotFolder = value;
        } else if (std::strcmp(name, "--seed") == 0 && ok) {
            long long seed = 0;
            // Read as a long long because the upper bound does not fit an int.
            ok = readNumber(value, 0, UINT32_MAX, seed);
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (std::strcmp(name, "--start-time") == 0 && ok) {
            long long start = 0;
            ok = readNumber(value, 0, 1LL << 40, start);
            options.startTime = start;
        } else {
            // Unknown names, "--help" and options without their value all end here.
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
        // Steps over the value, so it is never read as an option: "--data --window" names a
        // folder.
        ++i;
    }
    if (options.window && !options.scriptFile.empty()) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    return options;
}
