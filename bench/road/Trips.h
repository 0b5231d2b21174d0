// Round trips from the road map, as a long session makes them again and again: a city's deals,
// the shop, the chest, the menu screens, a game left from its menu, a game replayed with the main
// menu over it, and an arrival.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class HeadlessLoop;
}

struct Trip {
    std::string name;
    // Starts and ends on the road map alone; false, saying why on standard error, when a screen
    // or a button it needs does not come.
    std::function<bool(eng::HeadlessLoop&)> run;
};

const std::vector<Trip>& mapTrips();
