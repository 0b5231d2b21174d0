// Card pictures and sheet frames, with missing ones reported once and then stood in for.
#pragma once

#include <string>

#include "engine/base/Size.h"

namespace eng {
class Sprite;
class SpriteFrame;
class Texture;
}  // namespace eng

// A card board asks for the same few pictures for every one of its 64 views and again at every
// redraw; a missing one would otherwise log a line each time. Each miss is logged once (by the
// engine's caches) and remembered: later requests for that name give null without looking
// again, until forgetMissing().
namespace card_art {

// The texture of a picture file (through the search paths), or null.
eng::Texture* picture(const std::string& file);
// The sprite frame of that name in the sprite-frame cache, or null.
eng::SpriteFrame* frame(const std::string& name);
// Looks missing names up again from now on (a new theme may have brought its sheet).
void forgetMissing();

// Shows the whole picture `file` on `sprite` and returns true. When the picture is missing the
// sprite shows no texture but takes `fallbackSize`, so that whatever measures it (board
// geometry, touches) still finds a node of the expected size; returns false.
bool show(eng::Sprite& sprite, const std::string& file, const eng::Size& fallbackSize);

}  // namespace card_art
