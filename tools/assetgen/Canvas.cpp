// Shape filling by signed distance: each pixel takes the coverage of a one-pixel ramp at the edge.
#include "assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Draws antialiased shapes into an RGBA pixel buffer. Apart from fillRect(), the shape methods
// pass fillShape() a bounding box and a distance function that is negative inside the shape and
// positive outside. fillShape() samples it at pixel centres, turns the distance into coverage and
// hands that to blend(), which clips and composites. The interior box is a shortcut and must lie
// wholly where the coverage is the constant given with it.
float roundedRectDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // The absolute value folds the four quadrants into one. qx and qy are then measured from the
    // core rectangle, which is the shape shrunk by r on each side.
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    if (qx <= 0 && qy <= 0) {
        return std::max(qx, qy) - r;
    }
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    const float outside = std::sqrt(ox * ox + oy * oy);
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero, so it is treated as the point a.
    float t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0f;
    // Keeps the nearest point on the segment. From (0,0) to (10,0), the point (13,4) has t = 1.3,
    // cut to 1, and so the distance 5 to the end.
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (a.x + t * dx);
    const float ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

std::uint8_t mix(std::uint8_t source, std::uint8_t target, float sourceWeight, float targetWeight,
                 float alpha) {
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha, which must be above 0. The 0.5 added below rounds to nearest.
    const float value = (source * sourceWeight + target * targetWeight) / alpha;
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

// Composites the colour over the pixel. Points outside the canvas are ignored, so callers may pass
// coordinates beyond it.
void Canvas::blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    if (coverage >= 1 && colour.a == 255) {
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
        pixel[3] = 255;
        return;
    }
    // Opaque red at coverage 0.5 over a clear pixel gives source 0.5, target 0 and alpha 0.5: the
    // pixel stays pure red with alpha 128.
    const float source = colour.a / 255.0f * std::min(coverage, 1.0f);
    const float target = pixel[3] / 255.0f * (1 - source);
    const float alpha = source + target;
    // Both layers are fully clear, and mix() would divide by zero.
    if (alpha <= 0) {
        return;
    }
    pixel[0] = mix(colour.r, pixel[0], source, target, alpha);
    pixel[1] = mix(colour.g, pixel[1], source, target, alpha);
    pixel[2] = mix(colour.b, pixel[2], source, target, alpha);
    pixel[3] = static_cast<std::uint8_t>(alpha * 255 + 0.5f);
}

// x1 and y1 are exclusive. Clipping first spares the loops from walking over pixels that blend()
// would reject.
void Canvas::fillRect(int x0, int y0, int x1, int y1, Rgba colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blend(x, y, colour, 1);
        }
    }
}

template <typename Distance>
void Canvas::fillShape(float x0, float y0, float x1, float y1, Rgba colour, Distance distance,
                       Interior interior) {
    // The box grows by a pixel on each side because the edge ramp reaches half a pixel beyond the
    // shape.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    // Whole pixels of the interior box have a known coverage and skip the distance.
    const int innerLeft = static_cast<int>(std::ceil(interior.x0));
    const int innerTop = static_cast<int>(std::ceil(interior.y0));
    const int innerRight = static_cast<int>(std::floor(interior.x1));
    const int innerBottom = static_cast<int>(std::floor(interior.y1));
    for (int y = top; y < bottom; ++y) {
        const bool innerRow = y >= innerTop && y + 1 <= innerBottom;
        for (int x = left; x < right; ++x) {
            if (innerRow && x >= innerLeft && x + 1 <= innerRight) {
                // Coverage 0 marks a hole, as inside a stroked outline, and leaves those pixels
                // untouched.
                if (interior.coverage > 0) {
                    blend(x, y, colour, interior.coverage);
                }
                continue;
            }
            const float d = distance(x + 0.5f, y + 0.5f);
            // The ramp is one pixel wide: distance -0.5 gives coverage 1, 0 gives 0.5, and 0.5
            // gives 0.
            blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Canvas::fillRoundedRect(float x, float y, float w, float h, float radius, Rgba colour) {
    // A radius above half the shorter side is cut to it: 100 x 20 with radius 50 uses 10 and gets
    // fully round ends.
    const float r = std::min({radius, w / 2, h / 2});
    const float inset = r * 0.3f + 1;  // a box that lies well inside the corner arcs
    fillShape(x, y, x + w, y + h, colour,
              [=](float px, float py) {
                  return roundedRectDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
              },
              {x + inset, y + inset, x + w - inset, y + h - inset, 1});
}

void Canvas::strokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                               Rgba colour) {
    const float r = std::min({radius, w / 2, h / 2});
    const float inset = std::max(r, thickness) + 1;  // inside the band's inner edge
    fillShape(x, y, x + w, y + h, colour,
              [=](float px, float py) {
                  const float d =
                      roundedRectDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
                  // Keeps the band between the outline and `thickness` inside it. With thickness
                  // 4, d = -2 gives -2, the middle of the band, while d = -6 gives 2, which is
                  // already in the hole.
                  return std::max(d, -thickness - d);
              },
              {x + inset, y + inset, x + w - inset, y + h - inset, 0});
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba colour) {
    const float scale = std::min(rx, ry);
    // Inside the box at 0.6 of the radii the distance is below -0.15 · scale, so coverage 1
    // for all but tiny ellipses.
    const float inner = scale >= 4 ? 0.6f : 0.0f;
    fillShape(
        cx - rx, cy - ry, cx + rx, cy + ry, colour,
        [=](float px, float py) {
            const float u = (px - cx) / rx;
            const float v = (py - cy) / ry;
            // Exact for circles; for other ellipses it is an approximation scaled by the shorter
            // radius.
            return (std::sqrt(u * u + v * v) - 1) * scale;
        },
        {cx - rx * inner + 1, cy - ry * inner + 1, cx + rx * inner - 1, cy + ry * inner - 1, 1});
}

void Canvas::fillPolygon(const std::vector<Point>& corners, Rgba colour) {
    if (corners.size() < 3) {
        return;
    }
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    fillShape(x0, y0, x1, y1, colour, [&corners](float px, float py) {
        float nearest = 1e9f;
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            nearest = std::min(nearest, segmentDistance(px, py, a, b));
            // Counts the edges crossed by a ray to the right; an odd count means inside. The first
            // test also rules out horizontal edges, so the division never meets zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -nearest : nearest;
    });
}

// Distance to the segment less half the thickness gives round ends, and equal end points give a
// dot.
void Canvas::drawLine(Point a, Point b, float thickness, Rgba colour) {
    const float half = thickness / 2;
    fillShape(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
              std::max(a.y, b.y) + half, colour,
              [=](float px, float py) { return segmentDistance(px, py, a, b) - half; });
}

// Overwrites pixels, alpha included, without blending. Parts that fall outside the canvas are
// skipped.
void Canvas::copyFrom(const Canvas& source, int x, int y) {
    // A source 10 wide placed at x = -3 on a canvas 5 wide gives first 3 and last 8, so its
    // columns 3 to 7 land on 0 to 4.
    const int first = std::max(0, -x);
    const int last = std::min(source.width_, width_ - x);
    if (first >= last) {
        return;
    }
    for (int row = std::max(0, -y); row < source.height_ && y + row < height_; ++row) {
        const std::size_t from = (static_cast<std::size_t>(row) * source.width_ + first) * 4;
        const std::size_t to = (static_cast<std::size_t>(y + row) * width_ + (x + first)) * 4;
        std::copy_n(&source.pixels_[from], static_cast<std::size_t>(last - first) * 4,
                    &pixels_[to]);
    }
}

}  // namespace assetgen
