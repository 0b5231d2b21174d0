// The art of each style: flat shapes in one colour with a darker edge and a readable label.
#include "assetgen/Painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "assetgen/Dice.h"
#include "assetgen/MapArt.h"
#include "assetgen/Shapes.h"

namespace assetgen {
namespace {

// Turns a look into pixels: paint() settles the colour, creates the canvas and picks one drawing
// routine by style. Simple styles are drawn in the switch or by the shape functions, the rest by
// private methods that read the size back from the canvas. Captions pass through drawLabel, which
// chooses black or white ink from the colour behind them. Variation in skylines and waves is
// seeded from the entry's name, which keeps the output repeatable. The map positions given to
// setMapStack must be in place before a map picture is painted.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRedInk{232, 64, 55, 255};
constexpr Rgba kBlackInk{21, 20, 19, 255};

// The casts keep the low eight bits, so 0xE76F51 gives 231, 111, 81, and anything above the low 24
// bits is dropped.
Rgba fromHex(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

// A pleasant colour picked by the name's hash, for entries that give none.
Rgba colourFor(const std::string& name) {
    // A hash of 25 picks entry 25 % 12 = 1, the second colour. Adding, removing or reordering
    // entries changes the colour of pictures that rely on this choice.
    const std::uint32_t hash = hashOf(name);
    const Rgba palette[] = {{231, 111, 81, 255}, {42, 157, 143, 255}, {233, 196, 106, 255},
                            {69, 123, 157, 255}, {244, 162, 97, 255}, {131, 56, 236, 255},
                            {58, 134, 255, 255}, {255, 0, 110, 255},  {6, 214, 160, 255},
                            {17, 138, 178, 255}, {239, 71, 111, 255}, {255, 209, 102, 255}};
    return palette[hash % (sizeof palette / sizeof palette[0])];
}

// A factor below 1 darkens by multiplying: 100 at 0.7 gives 70. From 1 upwards it mixes towards
// white instead: 100 at 1.6 gives 100 + 155 * 0.6 = 193, and 2 gives full white. Alpha is kept.
Rgba shade(Rgba colour, float factor) {
    auto channel = [factor](std::uint8_t value) {
        const float shaded = factor < 1 ? value * factor : value + (255 - value) * (factor - 1);
        return static_cast<std::uint8_t>(std::clamp(std::lround(shaded), 0L, 255L));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

bool isLight(Rgba colour) {
    // The weights add up to 1000, so the limit stands for a brightness of 150 out of 255. The
    // palette's 233, 196, 106 scores 196803 and counts as light; 69, 123, 157 scores 110730 and
    // does not.
    return colour.r * 299 + colour.g * 587 + colour.b * 114 > 150000;
}

std::string upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

Canvas Painter::paint(const std::string& name, PixelSize size, const Look& look) {
    const Rgba colour = look.hasColour ? fromHex(look.colour) : colourFor(name);
    const Box whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // Map pieces need their sea laid down beforehand because paintMapPiece adds only waves, land
    // and route. Other styles start fully transparent, so whatever they leave unpainted shows what
    // is behind the picture.
    Canvas canvas(size.width, size.height, look.style == Style::Map ? colour : Rgba{0, 0, 0, 0});
    switch (look.style) {
        case Style::Panel:
            paintPanel(canvas, colour, look.label);
            break;
        case Style::Disc:
            paintDisc(canvas, colour, look.label);
            break;
        case Style::Cloud:
            drawCloud(canvas, whole, colour);
            break;
        case Style::Star:
            drawStar(canvas, whole, colour);
            break;
        case Style::Suit:
            drawSuit(canvas, look.label, {1, 1, whole.w - 2, whole.h - 2},
                     isRedSuit(look.label) ? kRedInk : kBlackInk);
            break;
        case Style::CardFace:
            canvas.fillRoundedRect(0, 0, whole.w, whole.h, 16, kWhite);
            canvas.strokeRoundedRect(0, 0, whole.w, whole.h, 16, 2, {190, 190, 190, 255});
            break;
        case Style::CardBack:
            paintCardBack(canvas, colour, look.label);
            break;
        case Style::Placeholder:
            canvas.fillRoundedRect(0, 0, whole.w, whole.h, 16, {255, 255, 255, 50});
            canvas.strokeRoundedRect(0, 0, whole.w, whole.h, 16, 6, {255, 255, 255, 200});
            break;
        case Style::Landscape:
            paintLandscape(canvas, name, colour, look.label);
            break;
        case Style::Map:
            paintMap(canvas, name, colour);
            break;
        case Style::Pattern:
            // One loop draws both directions and runs to the longer side. At 200 by 100 it visits
            // 0, 64, 128 and 192, and the last two horizontal lines fall below the picture.
            for (int at = 0; at < std::max(size.width, size.height); at += 64) {
                const Rgba line{colour.r, colour.g, colour.b, 40};
                canvas.fillRect(at, 0, at + 2, size.height, line);
                canvas.fillRect(0, at, size.width, at + 2, line);
            }
            break;
        case Style::Dots:
            // Dots as wide as the picture is high, with gaps of the same width. Only whole dots
            // are drawn: at 100 by 20 the centres are 10, 50 and 90, and the last one just touches
            // the right edge.
            for (float x = whole.h / 2; x + whole.h / 2 <= whole.w; x += whole.h * 2) {
                canvas.fillEllipse(x, whole.h / 2, whole.h / 2, whole.h / 2, colour);
            }
            break;
        case Style::Transparent:
            break;
        case Style::Wheel:
            drawWheel(canvas, whole, colour);
            break;
        case Style::Animation:
            paintAnimationFrame(canvas, colour, look.number);
            break;
        case Style::Card:
            paintCard(canvas, look.label);
            break;
        case Style::Ring:
            drawRing(canvas, whole, colour);
            break;
        case Style::Arrow:
            drawArrow(canvas, {0, whole.h * 0.1f, whole.w, whole.h * 0.8f}, colour);
            break;
        // Frame 3 is the top of the swell, frame 9 the bottom, and frame 12 matches frame 0, so
        // twelve frames loop smoothly. A ship without a number stays level.
        case Style::Ship:
            // Numbered frames rock the ship on the waves, a twelfth of a swell a frame.
            drawShip(canvas, whole, colour,
                     look.number < 0 ? 0 : std::sin(static_cast<float>(look.number) * 0.5236f));
            break;
        case Style::Dial:
            // A disc whose arrow points right when the picture is not turned.
            paintDisc(canvas, colour, "");
            drawArrow(canvas, {whole.w * 0.2f, whole.h * 0.3f, whole.w * 0.6f, whole.h * 0.4f},
                      isLight(colour) ? Rgba{61, 90, 128, 255} : kWhite);
            break;
        case Style::Seascape:
            paintSeascape(canvas, colour);
            break;
        case Style::Menu:
            // The empty label leaves the panel bare for the bars, whose colour is chosen to
            // contrast with it.
            paintPanel(canvas, colour, "");
            drawMenuBars(canvas, whole, isLight(colour) ? kBlackInk : kWhite);
            break;
    }
    return canvas;
}

// Corners, edge and text scale with the picture: 240 by 120 gives a radius of 21.6, an edge of 5
// and text 48 high. The edge never gets thinner than one pixel, so small panels keep an outline.
void Painter::paintPanel(Canvas& canvas, Rgba colour, const std::string& label) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float radius = std::min(w, h) * 0.18f;
    canvas.fillRoundedRect(0, 0, w, h, radius, colour);
    canvas.strokeRoundedRect(0, 0, w, h, radius, std::max(1.0f, std::min(w, h) / 24),
                             shade(colour, 0.7f));
    drawLabel(canvas, label, w / 2, h / 2, h * 0.4f, colour);
}

void Painter::paintDisc(Canvas& canvas, Rgba colour, const std::string& label) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float edge = std::max(1.0f, std::min(w, h) / 24);
    // The edge is a full dark ellipse left showing around a smaller one, so the dark one has to
    // come first.
    canvas.fillEllipse(w / 2, h / 2, w / 2, h / 2, shade(colour, 0.7f));
    canvas.fillEllipse(w / 2, h / 2, w / 2 - edge, h / 2 - edge, colour);
    drawLabel(canvas, label, w / 2, h / 2, h * 0.3f, colour);
}

void Painter::paintCardBack(Canvas& canvas, Rgba colour, const std::string& label) {
    const int w = canvas.width();
    const int h = canvas.height();
    // A darker base than the city's colour: the board behind it often is that colour.
    const Rgba base = shade(colour, 0.65f);
    canvas.fillRoundedRect(0, 0, static_cast<float>(w), static_cast<float>(h), 16, base);
    const Rgba stripe = colour;
    for (int y = 14; y < h - 14; ++y) {
        for (int x = 14; x < w - 14; ++x) {
            // x + y is constant along a diagonal, which makes slanted stripes 12 pixels wide along
            // a row. Sums 24 to 35 are striped, 36 to 47 show the base, and so on. The loops keep
            // 14 pixels clear at each side for the border.
            if ((x + y) / 12 % 2 == 0) {
                canvas.blend(x, y, stripe, 1);
            }
        }
    }
    canvas.strokeRoundedRect(8, 8, static_cast<float>(w - 16), static_cast<float>(h - 16), 10, 5,
                             kWhite);
    // The ink is chosen against the dark base, although the text also crosses the lighter stripes.
    drawLabel(canvas, label, w / 2.0f, h * 0.85f, h * 0.07f, base);
}

void Painter::paintCard(Canvas& canvas, const std::string& label) {
    // The label holds the value word and the suit word, for example "q hearts".
    const std::string value = label.substr(0, label.find(' '));
    // Without a space, find returns npos, and npos + 1 wraps to 0, so both value and suit become
    // the whole label. drawSuit draws nothing for a word it does not know.
    const std::string suit = label.substr(label.find(' ') + 1);
    const Rgba ink = isRedSuit(suit) ? kRedInk : kBlackInk;
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    canvas.fillRoundedRect(10, 6, w - 20, h - 16, 14, {250, 247, 238, 255});
    canvas.strokeRoundedRect(10, 6, w - 20, h - 16, 14, 2, shade(ink, 1.6f));
    text_.drawCentred(canvas, upper(value), w / 2, h * 0.33f, static_cast<int>(h * 0.38f),
                      static_cast<int>(w * 0.7f), ink);
    // The symbol spans 0.55 to 0.89 of the height. On a card 200 high that is 110 to 178, clear of
    // the card's lower edge at 190.
    const float symbol = h * 0.34f;
    drawSuit(canvas, suit, {w / 2 - symbol / 2, h * 0.55f, symbol, symbol}, ink);
}

void Painter::paintLandscape(Canvas& canvas, const std::string& name, Rgba colour,
                             const std::string& label) {
    const int w = canvas.width();
    const int h = canvas.height();
    // The rolls below form one sequence, so adding, dropping or moving one changes every building
    // after it.
    Dice dice(hashOf(name));
    const int ground = h - h / 4;
    for (int x = 0; x < w;) {
        const int width = dice.roll(w / 30, w / 10);
        // Heights run from a sixth to two thirds of the picture above a ground line at three
        // quarters, which leaves about a twelfth of sky over the tallest.
        const int top = ground - dice.roll(h / 6, h * 2 / 3);
        const Rgba building = shade(colour, 0.75f + 0.1f * static_cast<float>(dice.roll(0, 4)));
        canvas.fillRect(x, top, x + width, ground, building);
        if (dice.roll(0, 2) == 0) {
            // An ellipse centred on the roof line reads as a dome: its lower half vanishes into
            // the building because both share one colour.
            canvas.fillEllipse(x + width / 2.0f, static_cast<float>(top), width / 2.0f,
                               width / 3.0f, building);
        }
        x += width + dice.roll(0, w / 40);
    }
    canvas.fillRect(0, ground, w, h, shade(colour, 0.55f));
    drawLabel(canvas, label, w / 2.0f, ground + (h - ground) / 2.0f, (h - ground) * 0.5f,
              shade(colour, 0.55f));
}

void Painter::paintMap(Canvas& canvas, const std::string& name, Rgba colour) {
    const auto bottom = mapBottoms_.find(name);
    // find() leaves the map unchanged for an unknown name, where operator[] would add an entry.
    // Hashing the name gives each piece of the stack its own waves.
    paintMapPiece(canvas, bottom != mapBottoms_.end() ? bottom->second : 0, colour, hashOf(name));
}

void Painter::paintAnimationFrame(Canvas& canvas, Rgba colour, int number) {
    // A dot circling the frame's centre, one twelfth of a turn per frame, and the frame number.
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float s = std::min(w, h);
    // Pixel y grows downwards, so the dot moves clockwise: frame 0 is right of the centre and
    // frame 3 below it. With s = 100 the dot reaches 22 + 20 = 42 from the centre, inside the
    // frame's 50.
    const float angle = static_cast<float>(number % 12) * 3.14159265f / 6;
    const float x = w / 2 + s * 0.22f * std::cos(angle);
    const float y = h / 2 + s * 0.22f * std::sin(angle);
    canvas.fillEllipse(x, y, s * 0.2f, s * 0.2f, shade(colour, 0.6f));
    canvas.fillEllipse(x, y, s * 0.17f, s * 0.17f, colour);
    drawLabel(canvas, std::to_string(number), w / 2, h / 2, s * 0.26f, colour);
}

// A pale sky over a band of sea with a ship on it: text laid over the sky stays readable.
void Painter::paintSeascape(Canvas& canvas, Rgba sea) {
    const float w = static_cast<float>(canvas.width());
    const float h = static_cast<float>(canvas.height());
    const float radius = std::min(w, h) * 0.08f;
    const int seaTop = canvas.height() * 7 / 10;
    // Sea fills the whole rounded shape, then sky covers it to one radius below the horizon, and a
    // strip of sea hides the sky's rounded lower corners. At 600 by 400 the horizon is 280, the
    // sky ends at 312 and the strip at 313; the extra pixel makes up for the fraction lost in the
    // cast.
    canvas.fillRoundedRect(0, 0, w, h, radius, sea);
    canvas.fillRoundedRect(0, 0, w, static_cast<float>(seaTop) + radius, radius,
                           {236, 244, 250, 255});
    canvas.fillRect(0, seaTop, canvas.width(), seaTop + static_cast<int>(radius) + 1, sea);
    const float ship = h * 0.55f;
    // At 600 by 400 the hull spans about 316 to 365, within the sea below 280, while the sails
    // stand against the sky.
    drawShip(canvas, {w * 0.5f, static_cast<float>(seaTop) - ship * 0.58f, w * 0.45f, ship},
             {141, 85, 36, 255});
    canvas.strokeRoundedRect(0, 0, w, h, radius, std::max(2.0f, h / 80), shade(sea, 0.7f));
}

void Painter::drawLabel(Canvas& canvas, const std::string& label, float cx, float cy, float height,
                        Rgba background) {
    // Callers pass an empty label to get the shape alone.
    if (label.empty()) {
        return;
    }
    const Rgba ink = isLight(background) ? kBlackInk : kWhite;
    // Text is asked for at 8 pixels or more, so a panel 16 high gets 8 rather than 6, and may take
    // up to 90% of the canvas width.
    text_.drawCentred(canvas, label, cx, cy, std::max(8, static_cast<int>(height)),
                      static_cast<int>(canvas.width() * 0.9f), ink);
}

}  // namespace assetgen
