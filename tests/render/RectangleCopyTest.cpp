// Upright quads as copies and fills, scaled copies trimmed to the target, and the letterbox.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/AlphaTiles.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Occlusion.h"
#include "engine/render/OpaqueRows.h"
#include "engine/render/RectangleCopy.h"

namespace {

using eng::render::RectangleCopy;

// Checks the arithmetic behind upright drawing on small inputs made by hand: quads turned into
// copies, copies trimmed to a target, opaque rows and tiles found in a picture, covered rows left
// out and a frame fitted into a target. The tests share no state and need neither a scene nor a
// renderer. Expected rectangles are whole texels and pixels, and row runs are half-open, so a run
// with equal ends is empty.
SDL_Vertex corner(float x, float y, float u, float v, Uint8 alpha = 255) {
    return {{x, y}, {255, 255, 255, alpha}, {u, v}};
}

// SDL_Rect is a plain C struct without a comparison of its own.
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(RectangleCopyTest, AnUprightQuadIsACopyOfWholeTexels) {
    RectangleCopy copy;
    // The corners go in as top-left, bottom-left, top-right, bottom-right. In a picture 80 texels
    // wide, u from 0.25 to 0.75 is texels 20 to 60, so the source is 40 wide; the target's 39.9
    // pixels round to the same 40.
    ASSERT_TRUE(eng::render::asRectangleCopy(
        corner(10.2f, 20, 0.25f, 0), corner(10.2f, 60, 0.25f, 1), corner(50.1f, 20, 0.75f, 0),
        corner(50.1f, 60, 0.75f, 1), 80, 40, copy));
    EXPECT_TRUE(sameRect(copy.source, {20, 0, 40, 40}));
    EXPECT_TRUE(sameRect(copy.target, {10, 20, 40, 40})) << "within half a pixel: one to one";
    EXPECT_FALSE(copy.mirroredX);
    EXPECT_FALSE(copy.mirroredY);
}

TEST(RectangleCopyTest, AMirroredQuadIsAFlippedCopy) {
    RectangleCopy copy;
    // The left corners lie at x 50 and the right ones at x 10. The target still starts at the
    // smaller x with a positive width, and the flip is kept in the flag alone.
    ASSERT_TRUE(eng::render::asRectangleCopy(corner(50, 20, 0, 0), corner(50, 60, 0, 1),
                                             corner(10, 20, 1, 0), corner(10, 60, 1, 1), 40, 40,
                                             copy));
    EXPECT_TRUE(copy.mirroredX);
    EXPECT_TRUE(sameRect(copy.target, {10, 20, 40, 40}));
}

TEST(RectangleCopyTest, TurnedOrShadedQuadsAreNoRectangles) {
    RectangleCopy copy;
    // The left edge runs from x 10 to x 12, so the quad is not upright.
    EXPECT_FALSE(eng::render::asRectangleCopy(corner(10, 20, 0, 0), corner(12, 60, 0, 1),
                                              corner(50, 20, 1, 0), corner(50, 60, 1, 1), 40, 40,
                                              copy));
    // One corner has alpha 100 and the others 255; a plain copy has one alpha for the whole
    // rectangle.
    EXPECT_FALSE(eng::render::asRectangleCopy(corner(10, 20, 0, 0), corner(10, 60, 0, 1, 100),
                                              corner(50, 20, 1, 0), corner(50, 60, 1, 1), 40, 40,
                                              copy));
    // 0.013 of 40 texels is 0.52, about half a texel in, so no whole column fits.
    EXPECT_FALSE(eng::render::asRectangleCopy(corner(10, 20, 0.013f, 0), corner(10, 60, 0.013f, 1),
                                              corner(50, 20, 1, 0), corner(50, 60, 1, 1), 40, 40,
                                              copy))
        << "between texels";
}

// One case: the copy put in, whether anything of it is left to draw, and the rectangles expected
// afterwards. These two are not looked at when `drawn` is false.
struct Trim {
    const char* name;
    RectangleCopy copy;
    bool drawn;
    SDL_Rect source;
    SDL_Rect target;
};

class TrimTest : public ::testing::TestWithParam<Trim> {};

TEST_P(TrimTest, AScaledCopyKeepsTheTexelsThatReachTheTarget) {
    // Trimming changes the copy in place and the parameter is const, so the test works on its own
    // copy.
    RectangleCopy copy = GetParam().copy;
    ASSERT_EQ(eng::render::trimToTarget(copy, 100, 100), GetParam().drawn);
    if (!GetParam().drawn)
        return;
    EXPECT_TRUE(sameRect(copy.source, GetParam().source))
        << copy.source.x << " " << copy.source.y << " " << copy.source.w << " " << copy.source.h;
    EXPECT_TRUE(sameRect(copy.target, GetParam().target))
        << copy.target.x << " " << copy.target.y << " " << copy.target.w << " " << copy.target.h;
}

RectangleCopy scaled(SDL_Rect source, SDL_Rect target, bool mirroredX = false) {
    RectangleCopy copy;
    copy.source = source;
    copy.target = target;
    copy.mirroredX = mirroredX;
    return copy;
}

// Doubled copies lose one texel for every two pixels outside the 100 x 100 target. From y -150,
// 150 pixels are lost, so the source starts at row 75 and its last 25 rows fill 50 pixels.
// Mirrored, the left of the target shows the right of the source: of 200 pixels from x 50 the
// first 50 fit, which are texels 75 to 100. A copy of equal source and target size comes back
// untouched even where it hangs over the edge.
INSTANTIATE_TEST_SUITE_P(
    Copies, TrimTest,
    ::testing::Values(Trim{"Inside",
                           scaled({0, 0, 10, 10}, {10, 10, 20, 20}),
                           true,
                           {0, 0, 10, 10},
                           {10, 10, 20, 20}},
                      Trim{"OneToOneIsLeftToTheBlit",
                           scaled({0, 0, 50, 50}, {-20, 80, 50, 50}),
                           true,
                           {0, 0, 50, 50},
                           {-20, 80, 50, 50}},
                      Trim{"DoubledPastTheBottom",
                           scaled({0, 0, 10, 100}, {0, 0, 20, 200}),
                           true,
                           {0, 0, 10, 50},
                           {0, 0, 20, 100}},
                      Trim{"DoubledFromAboveTheTop",
                           scaled({0, 0, 10, 100}, {0, -150, 20, 200}),
                           true,
                           {0, 75, 10, 25},
                           {0, 0, 20, 50}},
                      Trim{"MirroredPastTheRight",
                           scaled({0, 0, 100, 10}, {50, 0, 200, 20}, true),
                           true,
                           {75, 0, 25, 10},
                           {50, 0, 50, 20}},
                      Trim{"AllOutside", scaled({0, 0, 10, 10}, {120, 0, 20, 20}), false, {}, {}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(OpaqueRowsTest, TheLongestBandSkipsTheRowsThatLetSomethingThrough) {
    // 4 x 6: rows 0 and 5 have a clear corner, row 3 a clear middle pixel.
    std::vector<std::uint8_t> rgba(4 * 6 * 4, 255);
    // Clears the alpha byte alone; the colour bytes stay at 255.
    auto clear = [&](int x, int y) { rgba[(static_cast<std::size_t>(y) * 4 + x) * 4 + 3] = 0; };
    clear(0, 0);
    clear(3, 5);
    clear(2, 3);
    const eng::render::OpaqueRows rows(rgba, 4, 6);
    EXPECT_FALSE(rows.isOpaque());
    // Rows 1 and 2 form the longest opaque run, given as [1, 3); row 4 stands alone between two
    // rows with gaps.
    EXPECT_EQ(rows.longestBand(0, 0, 4, 6), std::make_pair(1, 3));
    // Columns 0 and 1 miss the clear texels at x 2 and x 3, so row 0 is the one row lost.
    EXPECT_EQ(rows.longestBand(0, 0, 2, 6), std::make_pair(1, 6)) << "the columns left of it";
    // The single texel asked about is clear, and the empty band has equal ends.
    EXPECT_EQ(rows.longestBand(3, 5, 4, 6), std::make_pair(5, 5)) << "none";
    EXPECT_TRUE(eng::render::OpaqueRows(std::vector<std::uint8_t>(16, 255), 2, 2).isOpaque());
}

TEST(AlphaTilesTest, TilesAreClearOpaqueOrMixedByTheirTexels) {
    // 64 x 40: the left column of tiles clear, the right one opaque but for one texel; the
    // second row of tiles (8 rows high) opaque.
    const int width = 64, height = 40;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 0;
    }
    // Texel (40, 5) lies in the right tile of the first row; one half-transparent texel is enough
    // to make that tile mixed.
    rgba[(static_cast<std::size_t>(5) * width + 40) * 4 + 3] = 128;
    const eng::render::AlphaTiles tiles(rgba, width, height);
    using Kind = eng::render::AlphaTiles::Kind;
    ASSERT_EQ(tiles.columns(), 2);
    // 40 rows need a second, partly filled row of tiles, which is judged by the 8 rows it has.
    ASSERT_EQ(tiles.rows(), 2);
    EXPECT_EQ(tiles.at(0, 0), Kind::Clear);
    EXPECT_EQ(tiles.at(1, 0), Kind::Mixed);
    EXPECT_EQ(tiles.at(0, 1), Kind::Opaque);
    EXPECT_EQ(tiles.at(1, 1), Kind::Opaque);
    // A tile outside the picture is answered with the kind that promises neither clear nor opaque.
    EXPECT_EQ(tiles.at(2, 0), Kind::Mixed) << "outside";
}

TEST(OcclusionTest, OnlyCoversAcrossTheWholeWidthHideRows) {
    // Each cover is left, right, top, bottom.
    const std::vector<eng::render::Cover> later = {
        {0, 100, 30, 50},   // across: hides rows 30 to 50
        {10, 100, 0, 100},  // narrower: hides nothing
        {},                 // empty
        {-5, 120, 45, 70},  // across, overlapping the first
    };
    using Runs = std::vector<std::pair<int, int>>;
    // The first and last covers overlap and together hide rows 30 to 70. The last argument is the
    // index of the first cover that counts, so passing 1 leaves just 45 to 70 hidden.
    EXPECT_EQ(eng::render::uncoveredRows(0, 100, 0, 100, later, 0), (Runs{{0, 30}, {70, 100}}));
    EXPECT_EQ(eng::render::uncoveredRows(0, 100, 0, 100, later, 1), (Runs{{0, 45}, {70, 100}}))
        << "only the covers drawn after it";
    EXPECT_EQ(eng::render::uncoveredRows(0, 100, 35, 60, later, 0), (Runs{}));
}

TEST(LetterboxTest, TheFrameKeepsItsProportionsCentredInTheTarget) {
    // The smaller ratio wins: 1920 / 960 is 2 but 800 / 640 is 1.25. The frame is then 1200 wide,
    // and half of the 720 pixels left over gives the offset 360.
    const eng::render::Letterbox wide = eng::render::Letterbox::fit({960, 640}, 1920, 800);
    EXPECT_FLOAT_EQ(wide.scale, 1.25f);
    EXPECT_EQ(wide.offset, eng::Vec2(360, 0));
    // Here the width decides: 480 / 960 is 0.5, the frame is 320 high and 160 pixels stay free
    // above and below.
    const eng::render::Letterbox tall = eng::render::Letterbox::fit({960, 640}, 480, 640);
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_EQ(tall.offset, eng::Vec2(0, 160));
    EXPECT_EQ(tall.toFrame(tall.toTarget({100, 200})), eng::Vec2(100, 200));
}

}  // namespace
