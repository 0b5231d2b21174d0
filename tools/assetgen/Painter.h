// Draws the plain generated art of one picture or sprite frame from its manifest look.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "assetgen/Canvas.h"
#include "assetgen/Manifest.h"
#include "assetgen/TextRenderer.h"

namespace assetgen {

class Painter {
  public:
    // Labels and card values are drawn with `text`, which must outlive the painter.
    explicit Painter(TextRenderer& text) : text_(text) {}

    // A canvas of `size` showing the look. The art depends only on the arguments (and the map
    // stack), so equal entries give equal pixels; a look without a colour takes one derived from
    // `name`.
    Canvas paint(const std::string& name, PixelSize size, const Look& look);
    // Where each map picture's bottom edge lies in the whole road map, in its pixels up from the
    // map's bottom, by picture name; a map picture not named starts at the bottom.
    void setMapStack(std::map<std::string, float> bottoms) { mapBottoms_ = std::move(bottoms); }

  private:
    void paintPanel(Canvas& canvas, Rgba colour, const std::string& label);
    void paintDisc(Canvas& canvas, Rgba colour, const std::string& label);
    void paintCardBack(Canvas& canvas, Rgba colour, const std::string& label);
    void paintCard(Canvas& canvas, const std::string& label);
    void paintLandscape(Canvas& canvas, const std::string& name, Rgba colour,
                        const std::string& label);
    void paintMap(Canvas& canvas, const std::string& name, Rgba colour);
    void paintAnimationFrame(Canvas& canvas, Rgba colour, int number);
    void paintSeascape(Canvas& canvas, Rgba sea);
    void drawLabel(Canvas& canvas, const std::string& label, float cx, float cy, float height,
                   Rgba background);

    TextRenderer& text_;
    std::map<std::string, float> mapBottoms_;
};

}  // namespace assetgen
