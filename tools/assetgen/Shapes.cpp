// The composite shapes, each built from circles, polygons and strokes of the canvas.
#include "assetgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {
namespace {

// Builds each symbol from a few overlapping fills placed as fractions of the given box, so one
// recipe serves all sizes. Most shapes take the largest square or fixed proportion that fits and
// centre it, while the cloud, arrow and menu bars stretch with the box. Nothing is kept between
// calls. Later fills cover earlier ones, so the order inside a function is part of the drawing
// wherever colours differ.
constexpr float kPi = 3.14159265f;

// A heart in the square of side s at (x, y); pointing down, or up (the body of a spade).
void drawHeart(Canvas& canvas, float x, float y, float s, bool pointUp, Rgba colour) {
    // For s = 100 the lobes have radius 26 and centres 23.92 either side of the middle, which
    // spans almost the full width. The wedge starts at 49.4 either side, where it meets the lobes'
    // outer edges, and fills the space between them down to the tip. Pointing up mirrors the
    // heights: lobes at 67.5 instead of 32.5, tip at 0 instead of 100.
    const float r = s * 0.26f;
    const float lobeY = pointUp ? y + s - r * 1.25f : y + r * 1.25f;
    canvas.fillEllipse(x + s / 2 - r * 0.92f, lobeY, r, r, colour);
    canvas.fillEllipse(x + s / 2 + r * 0.92f, lobeY, r, r, colour);
    const float tipY = pointUp ? y : y + s;
    const float sideY = pointUp ? lobeY + r * 0.25f : lobeY - r * 0.25f;
    canvas.fillPolygon(
        {{x + s / 2 - r * 1.9f, sideY}, {x + s / 2 + r * 1.9f, sideY}, {x + s / 2, tipY}}, colour);
}

// The stem of a spade or a club, widening towards the bottom of the square.
void drawStem(Canvas& canvas, float x, float y, float s, Rgba colour) {
    // The tip starts at the centre, hidden inside the body, and the foot is 36% of the square
    // wide.
    canvas.fillPolygon(
        {{x + s * 0.5f, y + s * 0.5f}, {x + s * 0.32f, y + s}, {x + s * 0.68f, y + s}}, colour);
}

}  // namespace

// Words other than these two, unknown ones included, count as black.
bool isRedSuit(const std::string& suitWord) {
    return suitWord == "diamonds" || suitWord == "hearts";
}

void drawSuit(Canvas& canvas, const std::string& suitWord, Box box, Rgba colour) {
    // The symbol keeps its proportions in the largest centred square: a box 100 by 60 gives s =
    // 60, moved 20 to the right. An unknown suit word leaves the canvas untouched.
    const float s = std::min(box.w, box.h);
    const float x = box.x + (box.w - s) / 2;
    const float y = box.y + (box.h - s) / 2;
    if (suitWord == "diamonds") {
        canvas.fillPolygon({{x + s / 2, y},
                            {x + s * 0.88f, y + s / 2},
                            {x + s / 2, y + s},
                            {x + s * 0.12f, y + s / 2}},
                           colour);
    } else if (suitWord == "hearts") {
        drawHeart(canvas, x, y, s, false, colour);
    } else if (suitWord == "spades") {
        // The body takes 80% of the square and sits at its top, leaving the lowest fifth for the
        // stem to show.
        drawHeart(canvas, x + s * 0.1f, y, s * 0.8f, true, colour);
        drawStem(canvas, x, y, s, colour);
    } else if (suitWord == "clubs") {
        const float r = s * 0.21f;
        canvas.fillEllipse(x + s / 2, y + r, r, r, colour);
        canvas.fillEllipse(x + s / 2 - r * 1.15f, y + s * 0.5f, r, r, colour);
        canvas.fillEllipse(x + s / 2 + r * 1.15f, y + s * 0.5f, r, r, colour);
        // With s = 100 the two side leaves stop about 6 pixels apart. This smaller circle closes
        // the hole between the three leaves.
        canvas.fillEllipse(x + s / 2, y + s * 0.45f, r * 0.7f, r * 0.7f, colour);
        drawStem(canvas, x, y, s, colour);
    }
}

void drawStar(Canvas& canvas, Box box, Rgba colour) {
    // Keeps the points one pixel inside the box.
    const float outer = std::min(box.w, box.h) / 2 - 1;
    const float inner = outer * 0.45f;
    const float cx = box.x + box.w / 2;
    // The lowest points reach only about 0.81 of the radius below the centre, while the top one
    // reaches all of it, so the star is moved down to look centred. In a box of 102 it spans about
    // 5 to 95.5.
    const float cy = box.y + box.h / 2 + outer * 0.08f;
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, since y grows downwards, and turns 36 degrees a corner, with outer
        // points at even i and notches at odd i.
        const float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    canvas.fillPolygon(corners, colour);
}

void drawCloud(Canvas& canvas, Box box, Rgba colour) {
    const float h = box.h;
    canvas.fillRoundedRect(box.x + box.w * 0.08f, box.y + h * 0.5f, box.w * 0.84f, h * 0.45f,
                           h * 0.22f, colour);
    // Centre x, centre y and radius of each puff, the first a fraction of the width and the others
    // of the height. They overlap the flat base drawn above.
    const float puffs[][3] = {{0.3f, 0.55f, 0.28f}, {0.52f, 0.4f, 0.36f}, {0.74f, 0.56f, 0.26f}};
    for (const auto& puff : puffs) {
        // The limit keeps puffs from spilling out of a narrow box: at 100 by 100 all three shrink
        // to 25, while at 200 by 100 none does.
        const float r = std::min(h * puff[2], box.w * 0.25f);
        canvas.fillEllipse(box.x + box.w * puff[0], box.y + h * puff[1], r, r, colour);
    }
}

void drawWheel(Canvas& canvas, Box box, Rgba colour) {
    const float s = std::min(box.w, box.h);
    const float cx = box.x + box.w / 2;
    const float cy = box.y + box.h / 2;
    const float thickness = std::max(2.0f, s * 0.08f);
    // A square with corners rounded by half its side is a circle, which gives the rim.
    canvas.strokeRoundedRect(cx - s / 2 + 1, cy - s / 2 + 1, s - 2, s - 2, s / 2, thickness,
                             colour);
    // Spokes end at the rim's inner side. For s = 100 the rim is 8 thick and the spokes are 42
    // long.
    const float spoke = s / 2 - thickness;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * kPi / 4;
        canvas.drawLine({cx, cy}, {cx + spoke * std::cos(angle), cy + spoke * std::sin(angle)},
                        std::max(1.5f, s * 0.03f), colour);
    }
    canvas.fillEllipse(cx, cy, s * 0.1f, s * 0.1f, colour);
}

void drawRing(Canvas& canvas, Box box, Rgba colour) {
    const float s = std::min(box.w, box.h);
    const float thickness = std::max(2.0f, s * 0.1f);
    canvas.strokeRoundedRect(box.x + (box.w - s) / 2 + 1, box.y + (box.h - s) / 2 + 1, s - 2, s - 2,
                             s / 2, thickness, colour);
}

void drawArrow(Canvas& canvas, Box box, Rgba colour) {
    const float midY = box.y + box.h / 2;
    const float headStart = box.x + box.w * 0.55f;
    const Rgba rim{static_cast<std::uint8_t>(colour.r * 0.6f),
                   static_cast<std::uint8_t>(colour.g * 0.6f),
                   static_cast<std::uint8_t>(colour.b * 0.6f), colour.a};
    // A dark arrow is drawn first and a smaller one over it, leaving a rim. In a box 100 by 50 the
    // inset is 3.
    for (int layer = 0; layer < 2; ++layer) {
        const float inset = layer == 0 ? 0 : std::max(2.0f, box.h * 0.06f);
        const Rgba paint = layer == 0 ? rim : colour;
        // The inset moves the shaft right without shortening it, so the inner shaft ends at 58,
        // past the inner head's base at 53.5, and no dark seam shows between them.
        canvas.fillRoundedRect(box.x + box.w * 0.05f + inset, midY - box.h * 0.16f + inset,
                               headStart - box.x - box.w * 0.05f, box.h * 0.32f - 2 * inset,
                               box.h * 0.08f, paint);
        canvas.fillPolygon({{headStart - inset * 0.5f, box.y + box.h * 0.08f + inset * 1.6f},
                            {box.x + box.w * 0.95f - inset * 1.6f, midY},
                            {headStart - inset * 0.5f, box.y + box.h * 0.92f - inset * 1.6f}},
                           paint);
    }
}

void drawShip(Canvas& canvas, Box box, Rgba colour, float rise) {
    // The ship is treated as 0.8 as high as it is wide, so a box 100 by 80 is filled exactly.
    const float s = std::min(box.w, box.h * 1.25f);
    const float x = box.x + (box.w - s) / 2;
    // A positive rise lifts the ship, 1 being 5% of the box height. Mast, sails and hull are all
    // placed from y, so they move together.
    const float y = box.y + (box.h - s * 0.8f) / 2 - rise * box.h * 0.05f;
    const float waterline = y + s * 0.72f;
    const Rgba mast{70, 50, 30, 255};
    const Rgba sail{250, 248, 240, 255};
    canvas.drawLine({x + s * 0.5f, y + s * 0.05f}, {x + s * 0.5f, waterline - s * 0.1f},
                    std::max(2.0f, s * 0.035f), mast);
    canvas.fillPolygon({{x + s * 0.53f, y + s * 0.08f},
                        {x + s * 0.53f, waterline - s * 0.16f},
                        {x + s * 0.86f, waterline - s * 0.16f}},
                       sail);
    canvas.fillPolygon({{x + s * 0.47f, y + s * 0.16f},
                        {x + s * 0.47f, waterline - s * 0.16f},
                        {x + s * 0.2f, waterline - s * 0.16f}},
                       sail);
    canvas.fillPolygon({{x + s * 0.5f, y + s * 0.02f},
                        {x + s * 0.64f, y + s * 0.06f},
                        {x + s * 0.5f, y + s * 0.1f}},
                       {220, 50, 40, 255});
    // Drawn after the mast, whose foot ends 0.02 of s below the deck, so the hull hides it. The
    // light rail then goes over the hull's top edge.
    canvas.fillPolygon({{x + s * 0.04f, waterline - s * 0.12f},
                        {x + s * 0.96f, waterline - s * 0.12f},
                        {x + s * 0.8f, waterline + s * 0.06f},
                        {x + s * 0.2f, waterline + s * 0.06f}},
                       colour);
    canvas.drawLine({x + s * 0.08f, waterline - s * 0.12f}, {x + s * 0.92f, waterline - s * 0.12f},
                    std::max(2.0f, s * 0.03f), sail);
}

void drawMenuBars(Canvas& canvas, Box box, Rgba colour) {
    const float w = box.w * 0.5f;
    const float h = box.h * 0.09f;
    for (int bar = 0; bar < 3; ++bar) {
        // Bars are centred at 0.3, 0.5 and 0.7 of the height. In a box 100 high each is 9 thick,
        // with tops at 25.5, 45.5 and 65.5.
        const float y = box.y + box.h * (0.3f + 0.2f * static_cast<float>(bar)) - h / 2;
        canvas.fillRoundedRect(box.x + (box.w - w) / 2, y, w, h, h / 2, colour);
    }
}

}  // namespace assetgen
