// Scripts of random touches and waits made from a seed, for long seeded runs of the host over
// every screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Size.h"

namespace autoplay {

// The text of a script (TouchScript's form) of `steps` steps after a first "wait 1" for the
// splash, drawn from `seed` alone, so a seed always gives the same script: about a third pokes
// (a tap on whatever would take one, which finds the buttons of every screen and dialog), taps
// and drags anywhere in a `window`-sized window (the drags mostly up and down, as the map
// scrolls), plays of the game on screen, and waits from a tenth of a second to half a minute.
// Its first line is a comment naming the seed.
std::string randomTouchScript(std::uint32_t seed, int steps, const eng::Size& window);

}  // namespace autoplay
