// The button event as SDL delivers it.
#include "MouseButtons.h"

#include <gtest/gtest.h>

namespace testing_support {

// Builds a left-button event on a zeroed SDL_Event, addressed to the window by its SDL id, and
// queues it. Coordinates lose their fractions, and a push SDL filters out or refuses fails the
// test.
void pushMouseButton(SDL_Window* window, Uint32 type, const eng::Vec2& windowPoint) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(windowPoint.x);
    event.button.y = static_cast<int>(windowPoint.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace testing_support
