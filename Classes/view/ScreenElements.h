// The makers of the plain elements every screen, dialog and city scenery is built from: pictures
// that stand in empty when missing, labels in the game's fonts and buttons with their titles.
#pragma once

#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Label.h"

namespace eng {
class Sprite;
}
class QNButton;

namespace elements {

// The art is drawn for a screen twice the design size ("@2x" in its names): at half its size it
// fits.
constexpr float kRetinaScale = 0.5f;

extern const char* const kMediumFont;    // "Dosis-Medium.otf"
extern const char* const kSemiBoldFont;  // "Dosis-SemiBold.otf"

// A sprite of the picture file. A picture that cannot be had (the texture cache logs it) gives
// an empty sprite instead, so the layout holds.
eng::Sprite* spriteOrStandIn(const std::string& file);
// The same for the named frame of the sprite-frame cache (the cache logs a missing one).
eng::Sprite* frameSpriteOrStandIn(const std::string& frameName);
// spriteOrStandIn at `scale`, centred on `position` (anchor (0.5, 0.5)).
eng::Sprite* makeSprite(const std::string& file, float scale, eng::Vec2 position);

// A TTF label with its text aligned horizontally as given, black unless a colour is given.
eng::Label* makeLabel(const std::string& text, const char* font, float size,
                      eng::TextHAlignment alignment, eng::Vec2 anchor, eng::Vec2 position,
                      eng::Rgba colour = eng::Rgba(eng::Rgb::black(), 255));

// A button of two pictures at `scale`, placed by `anchor` at `position`.
QNButton* makeButton(const std::string& normal, const std::string& selected, float scale,
                     eng::Vec2 anchor = eng::Vec2(0.5f, 0.5f), eng::Vec2 position = eng::Vec2());
// Sets the title on the button's own label, then its font, size and padding (0, paddingY).
void setButtonTitle(QNButton* button, const std::string& title, const char* font, float size,
                    float paddingY);
// A button of two pictures at `scale` (anchor (0.5, 0.5)), its title set as setButtonTitle
// does.
QNButton* makeTitledButton(const std::string& normal, const std::string& selected, float scale,
                           const std::string& title, const char* font, float titleSize,
                           float paddingY);

}  // namespace elements
