// The road a player takes through the game, from the splash screen to a game and back to the
// road map, driven by touches at window coordinates as a person would give them.
#pragma once

#include <string>
#include <vector>

#include "HostOptions.h"

namespace autoplay {
struct ScriptStep;
}
namespace eng {
class HeadlessLoop;
}

// Runs the launched game along its road: the splash screen hands over to the login screen;
// Play logs in at `backendUrl` and the loading screen leads to the road map; the first-run
// overlay and the daily coins are taken when they show; the marker of `options.point`, the
// tile of `options.subLevel` and the purchase dialog's "Play" open the game; the deal is played
// (HostGame); "Next" on the result leads back to the map, where what the game earned plays.
//
// Progress before the chosen deal is stored first, as if the player had come that far; a data
// folder whose player has been on the map and come as far keeps its own. When the wallet cannot
// pay for the deal, the road stops there and says so. Returns true when the result was shown
// and the map came back; otherwise writes where the road stopped to standard error.
bool travelTheRoad(const HostOptions& options, const std::string& backendUrl,
                   eng::HeadlessLoop& loop);

// Follows a script of touches and waits instead, from the launch on, with the request layer
// pointed at `backendUrl`, saying each step before it runs and what it saw; the progress that
// `options` chooses is stored first, as for the road, but for the first deal of a city after
// the first its arrival is left to play on the first map visit, as after completing the city
// before it. Returns false, saying why on standard error, when a step cannot be carried out.
bool followTheScript(const HostOptions& options, const std::vector<autoplay::ScriptStep>& steps,
                     const std::string& backendUrl, eng::HeadlessLoop& loop);

// Both print the folder's ledger (HostLedger) as they find it, "ledger at launch: ...", and as
// they leave it, "ledger at exit: ...", and seed every random source of the game first when
// `options.seed` is set, so that a run can be repeated.
