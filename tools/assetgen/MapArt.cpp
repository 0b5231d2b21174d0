// Shores as thick strokes between a country's cities, and dots along the ship's legs.
#include "assetgen/MapArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assetgen/Dice.h"
#include "common/manager/ui/RoadMapManager.h"

namespace assetgen {
namespace {

// Paints one horizontal slice of a tall map by going through the whole city table and skipping
// what lies too far above or below the slice. Piece holds the canvas and the slice's bottom edge
// and turns map positions into pixels, so land and route line up between slices painted in
// separate calls. The order in paintMapPiece matters: waves go straight onto the sea, land then
// hides the waves under it, and the route dots come last to show over both.
constexpr int kCitiesPerCountry = 5;
constexpr float kShoreRadius = 78;  // land reaches this far from a city and from its coasts
constexpr float kBeach = 12;
constexpr float kRouteDotSpacing = 22;
constexpr float kRouteDot = 4.5f;

// Greece, the United Kingdom, India, Japan, Kenya.
constexpr std::array<Rgba, 5> kLand = {{{126, 163, 84, 255},
                                        {92, 150, 90, 255},
                                        {196, 160, 90, 255},
                                        {120, 170, 110, 255},
                                        {186, 150, 80, 255}}};
constexpr Rgba kSand{238, 220, 168, 255};
constexpr Rgba kRoute{255, 255, 255, 235};
constexpr Rgba kRouteShadow{30, 60, 90, 120};

// The four weights add up to 1, so the curve starts at p0 when t is 0 and ends at p1 when t is 1.
// At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Point cubic(Point p0, Point c1, Point c2, Point p1, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

class Piece {
  public:
    Piece(Canvas& canvas, float bottom) : canvas_(canvas), bottom_(bottom) {}
    // Map units (y up from the map's bottom) to the piece's pixels (y down from its top).
    Point at(eng::Vec2 map) const {
        // With bottom 1000 and a canvas 1000 high, map y 1300 becomes pixel y 700. The result may
        // lie outside the canvas.
        return {map.x, bottom_ + static_cast<float>(canvas_.height()) - map.y};
    }
    // Only the height is tested. `reach` widens the slice both ways, so a shape centred outside
    // still counts when part of it may show.
    bool near(eng::Vec2 map, float reach) const {
        return map.y > bottom_ - reach &&
               map.y < bottom_ + static_cast<float>(canvas_.height()) + reach;
    }
    Canvas& canvas() const { return canvas_; }

  private:
    Canvas& canvas_;
    float bottom_;
};

void paintWaves(Canvas& canvas, Rgba sea, std::uint32_t seed) {
    Dice dice(seed);
    // Each channel moves 30% of the way to white, so 100 becomes 146.
    const Rgba wave{static_cast<std::uint8_t>(sea.r + (255 - sea.r) * 0.3f),
                    static_cast<std::uint8_t>(sea.g + (255 - sea.g) * 0.3f),
                    static_cast<std::uint8_t>(sea.b + (255 - sea.b) * 0.3f), 255};
    for (int i = 0; i < canvas.width() * canvas.height() / 6000; ++i) {
        const float x = dice.between(0, static_cast<float>(canvas.width()));
        const float y = dice.between(0, static_cast<float>(canvas.height()));
        canvas.drawLine({x, y}, {x + 18, y}, 3, wave);
    }
}

// Each country's cities joined by land, its coast a band of sand.
void paintLand(const Piece& piece) {
    // The sand of every country is laid before any land. In a single pass, a later city's sand
    // would cover land already painted beside it.
    for (int layer = 0; layer < 2; ++layer) {
        const float reach = layer == 0 ? kShoreRadius + kBeach : kShoreRadius;
        for (std::size_t city = 0; city < roadmapPoints.size(); ++city) {
            // Cities are stored in runs of five: 0 to 4 take the first land colour, 5 to 9 the
            // second. The table must not hold more countries than kLand has colours.
            const std::size_t country = city / kCitiesPerCountry;
            const Rgba colour = layer == 0 ? kSand : kLand[country];
            const eng::Vec2 here = roadmapPoints[city];
            if (piece.near(here, 3 * reach)) {
                const Point p = piece.at(here);
                piece.canvas().fillEllipse(p.x, p.y, reach, reach, colour);
            }
            // City 4 gives 5 % 5 == 0, so no land joins it to city 5, the first of the next
            // country.
            const bool sameCountry = (city + 1) % kCitiesPerCountry != 0;
            if (sameCountry && city + 1 < roadmapPoints.size()) {
                const eng::Vec2 next = roadmapPoints[city + 1];
                if (piece.near(here, 3 * reach) || piece.near(next, 3 * reach))
                    piece.canvas().drawLine(piece.at(here), piece.at(next), reach * 1.6f, colour);
            }
        }
    }
}

// Dots a fixed distance apart along each of the ship's legs.
void paintRoute(const Piece& piece) {
    for (std::size_t leg = 1; leg < roadmapPoints.size(); ++leg) {
        const eng::Vec2 from = roadmapPoints[leg - 1];
        const eng::Vec2 to = roadmapPoints[leg];
        const auto& controls = bezierConfigControlPoints[leg - 1];
        Point previous = piece.at(from);
        float sinceDot = kRouteDotSpacing;  // a dot where the leg starts
        for (int step = 1; step <= 400; ++step) {
            // Equal steps of t are not equal distances on a curve, so the length between samples
            // is summed and a dot falls at the first sample 22 or more pixels after the last one.
            const float t = static_cast<float>(step) / 400;
            const eng::Vec2 map = cubic({from.x, from.y}, {controls.first.x, controls.first.y},
                                        {controls.second.x, controls.second.y}, {to.x, to.y}, t);
            const Point p = piece.at(map);
            sinceDot += std::hypot(p.x - previous.x, p.y - previous.y);
            previous = p;
            if (sinceDot < kRouteDotSpacing || !piece.near(map, kRouteDot * 2))
                continue;
            sinceDot = 0;
            piece.canvas().fillEllipse(p.x + 1, p.y + 1.5f, kRouteDot + 1, kRouteDot + 1,
                                       kRouteShadow);
            piece.canvas().fillEllipse(p.x, p.y, kRouteDot, kRouteDot, kRoute);
        }
    }
}

}  // namespace

void paintMapPiece(Canvas& canvas, float bottom, Rgba sea, std::uint32_t seed) {
    const Piece piece(canvas, bottom);
    paintWaves(canvas, sea, seed);
    paintLand(piece);
    paintRoute(piece);
}

}  // namespace assetgen
