// Mouse button events pushed at a real window, as a player's clicks arrive.
#pragma once

#include <SDL.h>

#include "engine/base/Vec2.h"

namespace testing_support {

// Pushes the left button's press (SDL_MOUSEBUTTONDOWN) or release (SDL_MOUSEBUTTONUP) at
// `windowPoint`, in the window's pixels, onto SDL's event queue for `window`.
void pushMouseButton(SDL_Window* window, Uint32 type, const eng::Vec2& windowPoint);

}  // namespace testing_support
