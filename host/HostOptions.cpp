// Command-line parsing of the host program.
#include "HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kUsage =
    "usage: host [--point 0-24] [--sublevel 0-4] [--data DIR] [--max-plays N]\n"
    "            [--script FILE | --window] [--screenshots DIR]\n"
    "Launches the game, logs in, and plays one deal of a city from the road map and back,\n"
    "on the virtual clock through touches, as a person would. With --script it follows the\n"
    "file's steps instead, one a line: wait SECONDS, tap X Y, drag X1 Y1 X2 Y2, press TITLE\n"
    "(window pixels, origin top-left; \"#\" starts a comment). With --window it opens a\n"
    "window on the real clock to play in with the mouse (Escape or closing it quits).\n"
    "--screenshots DIR writes a PNG of the screen each time the screen or the top dialog\n"
    "changes, and of the last frame, numbered in order (DIR/007-game.png).\n";

bool readNumber(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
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
        } else {
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return std::nullopt;
        }
        ++i;
    }
    if (options.window && !options.scriptFile.empty()) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    return options;
}
