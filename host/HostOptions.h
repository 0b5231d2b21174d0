// The host program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
    int point = 0;     // road-map point (city) 0 to 24
    int subLevel = 0;  // deal of the city, 0 to 4
    // Writable folder; empty: a fresh temporary folder, removed at exit.
    std::string dataFolder;
    int maxPlays = 1500;
    // A script of touches and waits to follow instead of the road; empty: the road.
    std::string scriptFile;
    // A real window on the real clock, played by hand with the mouse, instead of the road.
    bool window = false;
    // Where to write a picture of each screen and dialog shown; empty: none.
    std::string screenshotFolder;
    // Seeds the game's random choices, so a run can be repeated; absent: unseeded.
    std::optional<std::uint32_t> seed;
    // Epoch seconds at which the virtual clock starts; absent: now.
    std::optional<std::int64_t> startTime;
};

// Reads "--point N", "--sublevel N", "--data DIR", "--max-plays N", "--script FILE", "--window",
// "--screenshots DIR", "--seed N" (0 to 4294967295) and "--start-time SECONDS" (0 to 2^40, the
// virtual clock's start). Returns nothing and writes the reason to standard error when the line
// is wrong (a script with a window too) or "--help" is asked for.
std::optional<HostOptions> parseHostOptions(int argc, char** argv);
