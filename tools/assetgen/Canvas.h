// An RGBA picture in memory with antialiased shape filling, the drawing surface of the generator.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"

namespace assetgen {

using Rgba = eng::Rgba;
using Point = eng::Vec2;

// Pixels are 8-bit straight (not premultiplied) RGBA, rows from the top; coordinates are in
// pixels with y growing downwards, and pixel (x, y) covers [x, x + 1) x [y, y + 1).
class Canvas {
  public:
    // A canvas of the given size filled with `fill` (transparent by default).
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Paints `colour` over pixel (x, y) with the given coverage (0 to 1), source over; pixels
    // outside the canvas are ignored.
    void blend(int x, int y, Rgba colour, float coverage);

    // Whole-pixel rectangle [x0, x1) x [y0, y1), painted over, without antialiasing.
    void fillRect(int x0, int y0, int x1, int y1, Rgba colour);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour);
    // A band of the given thickness inside the rounded rectangle's edge.
    void strokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                           Rgba colour);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba colour);
    // A closed polygon (even-odd rule); the corners may be in either winding order.
    void fillPolygon(const std::vector<Point>& corners, Rgba colour);
    // A straight stroke from a to b with round ends.
    void drawLine(Point a, Point b, float thickness, Rgba colour);

    // Copies `source` into this canvas with its top-left corner at (x, y), replacing pixels.
    void copyFrom(const Canvas& source, int x, int y);

  private:
    // A box of whole pixels whose coverage is known without asking the distance: 1 inside a
    // fill, 0 inside the hole of a stroke. The default box is empty.
    struct Interior {
        float x0 = 0;
        float y0 = 0;
        float x1 = 0;
        float y1 = 0;
        float coverage = 0;
    };

    // Fills the pixels of the box [x0, x1) x [y0, y1) whose centres lie inside the shape given
    // by its signed distance (negative inside), antialiased over one pixel.
    template <typename Distance>
    void fillShape(float x0, float y0, float x1, float y1, Rgba colour, Distance distance,
                   Interior interior = {});

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace assetgen
