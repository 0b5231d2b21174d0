// The host's window mode: the game in a real window on the real clock, played with the mouse.
#pragma once

#include <string>

namespace eng {
class Director;
namespace render {
class GameWindow;
}
}  // namespace eng

// One frame of the window loop: the window's events (touches, background and foreground), then
// the director's frame, shown when it was drawn; all of it is one frame for what is put off to
// the frame's end (eng::FrameScope). False, with no frame run, when the window asks to quit. In
// the background it first waits a little for events.
bool playOneFrame(eng::render::GameWindow& window, eng::Director& director);

// Runs frames until the player quits (Escape, or closing the window), with the request layer
// pointed at `backendUrl` and the window's events turned into touches and the application's
// background and foreground. The draw handler, set by the caller, draws into the window; this
// shows each drawn frame. Frames follow the director's interval; in the background the loop
// only waits for the window's events.
void playInTheWindow(eng::render::GameWindow& window, const std::string& backendUrl);
