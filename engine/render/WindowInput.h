// What the window's events mean to the game: the mouse as one finger, quitting, the background.
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

union SDL_Event;

namespace eng {
namespace render {

// - The left button is finger 0: press, drag and release become a touch's begin, moves and end
//   at the frame point the drawing shows under the pointer (the frame is letterboxed into the
//   window as the renderer draws it, so a resized window keeps clicks and drawing in step). A
//   press outside the frame's picture (on a bar) touches nothing.
// - Closing the window, the quit event and Escape ask to quit.
// - Minimising runs the application's background handler (a finger that is down is cancelled
//   first); restoring runs its foreground handler. Each runs once per change.
// Main thread only; the director and the application must exist.
class WindowInput {
  public:
    enum class Outcome { Continue, Quit };

    // `windowSize`: the window's size in the units of the event coordinates.
    Outcome handle(const SDL_Event& event, const Size& windowSize);
    bool isInBackground() const { return background_; }
    bool isFingerDown() const { return fingerDown_; }

  private:
    void enterBackground();
    void enterForeground();

    bool fingerDown_ = false;
    Vec2 lastPoint_;  // frame point of the finger
    bool background_ = false;
};

}  // namespace render
}  // namespace eng
