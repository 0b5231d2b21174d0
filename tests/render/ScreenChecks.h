// Checks of whole rendered screens against their scene graph, for the road's screens.
#pragma once

#include "render/FramePixels.h"

namespace eng {
class ColorLayer;
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace render_testing {

// Every sprite of the frame that is drawn fully opaque with its plain quad shows its picture at
// its sample points (see checkPicture); returns how many sprites had points to check.
int expectSpritesShowTheirPictures(const Frame& frame);
// The sprite shows its picture at `least` sample points at least, and nothing else at any.
void expectShowsPicture(const Frame& frame, const eng::Sprite& sprite, int least = 4);
// The label's glyphs lie inside its box and, where they cover their pixels fully, show its text
// colour (drawn again without it to find them).
void expectGlyphsOf(eng::render::OffscreenRenderer& renderer, const eng::Label& label);
// Where nothing of `dialog` but its dim layer lies over a pixel, `dimmed` shows `beneath`
// darkened by the dim's colour at its alpha; returns the pixels compared.
int expectDimmedBy(const Frame& beneath, const Frame& dimmed, const eng::ColorLayer& dim,
                   const eng::Node& dialog);
// The first colour layer among the node's children: a dialog's dim layer.
eng::ColorLayer* dimLayerOf(const eng::Node& dialog);

}  // namespace render_testing
