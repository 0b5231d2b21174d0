// One game as the host plays it: the game scene built as the road map builds it, a deal played
// through touches at window coordinates, each play and the result written to standard output.
#pragma once

#include "HostOptions.h"

class GameLayer;
class MenuLayer;

namespace eng {
class HeadlessLoop;
}

// Plays the deal of `options` on the running director. Returns true when the result dialog
// was shown.
bool playHostGame(const HostOptions& options, eng::HeadlessLoop& loop);
