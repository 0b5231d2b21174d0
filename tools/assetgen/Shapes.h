// Composite shapes of the generated art: suits, stars, clouds and wheels, drawn into a box.
#pragma once

#include <string>

#include "assetgen/Canvas.h"

namespace assetgen {

// A box in canvas pixels: left, top, width, height.
struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// The suit symbol of `suitWord` ("clubs", "diamonds", "spades" or "hearts"; anything else draws
// nothing), as large as fits the box, centred.
void drawSuit(Canvas& canvas, const std::string& suitWord, Box box, Rgba colour);
// True for the red suits, "diamonds" and "hearts".
bool isRedSuit(const std::string& suitWord);

// A five-pointed star filling the box's inscribed circle, point up.
void drawStar(Canvas& canvas, Box box, Rgba colour);
// A cloud of overlapping round puffs on a flat base.
void drawCloud(Canvas& canvas, Box box, Rgba colour);
// A ring with eight spokes and a hub.
void drawWheel(Canvas& canvas, Box box, Rgba colour);
// A plain ring, see-through in the middle, as thick as a tenth of the box.
void drawRing(Canvas& canvas, Box box, Rgba colour);
// An arrow pointing right: a shaft and a head, with a darker rim.
void drawArrow(Canvas& canvas, Box box, Rgba colour);
// A sailing ship seen from the side: a hull in `colour`, a mast, a white sail and a pennant;
// `rise` (-1 to 1) lifts it on the waves by a twentieth of the box.
void drawShip(Canvas& canvas, Box box, Rgba colour, float rise = 0);
// Three bars stacked, the menu's sign, in the middle half of the box.
void drawMenuBars(Canvas& canvas, Box box, Rgba colour);

}  // namespace assetgen
