// Building blocks of the city backgrounds: sprites placed on the play layer, frame animations,
// bobbing, and the sheets that the animations take their frames from.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "view/ScreenElements.h"

namespace eng {
class Animation;
class FiniteTimeAction;
class IntervalAction;
class Node;
class RepeatForever;
class Sprite;
}  // namespace eng

namespace scenery {

// The engine's window size in design units, read when a city is built.
eng::Size windowSize();

// A sprite showing the picture file, at `scale` (the "@2x" art at half size unless a city says
// otherwise), centred on `position`. A picture that cannot be had gives an empty sprite (the
// texture cache logs the name), so the city still builds.
eng::Sprite* picture(const std::string& file, const eng::Vec2& position,
                     float scale = elements::kRetinaScale);
// The same, added to `layer` at local z order `z`.
eng::Sprite* addPicture(eng::Node* layer, const std::string& file, const eng::Vec2& position, int z,
                        float scale = elements::kRetinaScale);
// The city's landscape: the picture at half size with its own anchor.
eng::Sprite* addLandscape(eng::Node* layer, const std::string& file, const eng::Vec2& anchor,
                          const eng::Vec2& position, int z);
// An empty half-size sprite for a frame animation to play on, added to `layer`.
eng::Sprite* addAnimationSprite(eng::Node* layer, const eng::Vec2& anchor,
                                const eng::Vec2& position, int z);

// The frames that `format` (holding one "%d") names for first to first + count - 1, taken from
// the sprite-frame cache, each shown for `delay` seconds, played once per run. Frames missing
// from the cache are left out (the cache logs each one).
eng::Animation* frameAnimation(const std::string& format, int count, float delay, int first = 0);

// Forever: up by `distance` in 1 s, then back down in 1 s (a negative distance goes down first).
eng::RepeatForever* bob(float distance);
// Instant fades: to fully opaque and to fully transparent.
eng::FiniteTimeAction* show();
eng::FiniteTimeAction* hide();
// `action` run again and again.
eng::RepeatForever* forever(eng::IntervalAction* action);

// Sprite sheets (".plist" names) into and out of the sprite-frame cache.
void addSheets(const std::vector<std::string>& plists);
void removeSheets(const std::vector<std::string>& plists);
// Drops the frames that only the cache holds; running animations keep theirs.
void removeUnusedFrames();

}  // namespace scenery
