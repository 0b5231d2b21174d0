// The host's window mode: the game in a real window on the real clock, played with the mouse.
#pragma once

#include <string>

namespace eng {
namespace render {
class GameWindow;
}
}  // namespace eng

// Runs frames until the player quits (Escape, or closing the window), with the request layer
// pointed at `backendUrl` and the window's events turned into touches and the application's
// background and foreground. The draw handler, set by the caller, draws into the window; this
// shows each drawn frame. Frames follow the director's interval; in the background the loop
// only waits for the window's events.
void playInTheWindow(eng::render::GameWindow& window, const std::string& backendUrl);
