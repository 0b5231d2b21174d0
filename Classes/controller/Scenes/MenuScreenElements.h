// The elements the menu screens share: pictures, titles, dot rows and the close button.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
class QNButton;

namespace screens {

// The light-blue sky of the menu screens and its square pattern.
constexpr eng::Rgb kSkyColour(129, 199, 238);
extern const char* const kSquaresPicture;  // "squares.png"

// An "@2x" picture at scale 0.5 with the given anchor. A picture that cannot be had (the
// texture cache logs it) gives an empty sprite, so the layout holds.
eng::Sprite* makePicture(const std::string& file, eng::Vec2 anchor, eng::Vec2 position);

// A heading of the menu screens (titles and captions): white "Dosis-SemiBold.otf" at 50,
// centred, hanging from `position` (anchor (0.5, 1)).
eng::Label* makeHeading(const std::string& text, eng::Vec2 position);
// The title of a menu screen: a heading at (W / 2, H - 40).
eng::Label* makeScreenTitle(const std::string& text);

// The two decorative rows of "dot@2x.png" (scale 0.5, z 500) under a title: 33 dots from x 240
// at `firstRowY`, then 43 dots from x 165 thirty units lower, 15 apart.
void addDotRows(eng::Node* parent, float firstRowY);

// A button at scale 0.5 whose listener runs `action` when a touch ends on it, after the click
// sound; an empty action only clicks.
QNButton* makeButton(const std::string& normal, const std::string& selected, eng::Vec2 position,
                     std::function<void()> action);

// "menu_close_button@2x.png" (no selected picture) in the window's top-right corner, 15 units
// in (anchor (1, 1)); a tap clicks and pops the running scene.
QNButton* makeCloseButton();

}  // namespace screens
