// PNG decoding: every stored form comes out as 8-bit RGBA; broken data is refused.
#include "engine/platform/PngDecoder.h"

#include <gtest/gtest.h>

#include "support/TestPng.h"

namespace {

using testing_support::encodeTestPng;
using testing_support::PngColour;
using testing_support::PngPicture;
using Bytes = std::vector<std::uint8_t>;

// Pictures are described as raw stored rows, turned into PNG bytes by the test encoder and handed
// to eng::decodePng, whose pixels are compared with RGBA values written out by hand. One table
// covers the stored forms that must decode, another the damaged or foreign bytes that must be
// refused with a reason and an empty image. The signature check is tested on its own, since it
// looks at the first bytes and does not decode.
struct FormatCase {
    const char* name;
    PngPicture source;
    Bytes expected;  // RGBA8, row by row
};

// Fills in what every case needs; the palette, transparency and interlacing keep their defaults
// unless the caller sets them afterwards. The rows are in stored form, so pixels under 8 bits are
// already packed into bytes.
PngPicture pictureOf(int width, int height, PngColour colour, int bitDepth, Bytes rows) {
    PngPicture result;
    result.width = width;
    result.height = height;
    result.colour = colour;
    result.bitDepth = bitDepth;
    result.rows = std::move(rows);
    return result;
}

std::vector<FormatCase> formatCases() {
    // Four 2-bit indices packed from the high bits down: 00, 01, 10, 11 pick the entries 0 to 3 in
    // turn. With the transparency list below their alphas are 0, 128, 255 and 255.
    PngPicture palette = pictureOf(4, 1, PngColour::Palette, 2, {0b00011011});
    palette.palette = {{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}, {{100, 110, 120}}};
    palette.transparency = {0, 128};  // entries past the list stay opaque

    Bytes interlacedRows;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Red tells the column and green the row, so a pixel put in the wrong place by an
            // interlacing pass is noticed. The pixel at x 2, y 1 is 100, 50, 9, 203.
            const Bytes pixel{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 50),
                              9, static_cast<std::uint8_t>(200 + x + y)};
            interlacedRows.insert(interlacedRows.end(), pixel.begin(), pixel.end());
        }
    }
    PngPicture interlaced = pictureOf(3, 3, PngColour::Rgba, 8, interlacedRows);
    // The rows are given in plain order from top to bottom, so the same bytes serve as source and
    // as expected result.
    interlaced.interlaced = true;

    // A grey sample fills all three colours, and forms without alpha get 255. The one-bit case
    // uses the top three bits 1, 0, 1 as white, black, white, the other five being padding.
    // Sixteen-bit samples keep their high byte, so 0x12 0x34 becomes 0x12.
    return {
        {"rgba8", pictureOf(1, 1, PngColour::Rgba, 8, {10, 20, 30, 40}), {10, 20, 30, 40}},
        {"rgb8",
         pictureOf(2, 1, PngColour::Rgb, 8, {1, 2, 3, 4, 5, 6}),
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"grey8",
         pictureOf(1, 2, PngColour::Grey, 8, {77, 88}),
         {77, 77, 77, 255, 88, 88, 88, 255}},
        {"grey-alpha8", pictureOf(1, 1, PngColour::GreyAlpha, 8, {77, 128}), {77, 77, 77, 128}},
        {"grey1",
         pictureOf(3, 1, PngColour::Grey, 1, {0b10100000}),
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"palette2 with tRNS",
         palette,
         {10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255, 100, 110, 120, 255}},
        {"rgb16",
         pictureOf(1, 1, PngColour::Rgb, 16, {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}),
         {0x12, 0x56, 0x9a, 255}},
        {"rgba16", pictureOf(1, 1, PngColour::Rgba, 16, {1, 0, 2, 0, 3, 0, 4, 0}), {1, 2, 3, 4}},
        {"interlaced rgba8", interlaced, interlacedRows},
    };
}

TEST(PngDecoderTest, EveryStoredFormComesOutAsRgba8) {
    for (const FormatCase& testCase : formatCases()) {
        SCOPED_TRACE(testCase.name);
        eng::DecodedImage image;
        std::string error;
        const Bytes png = encodeTestPng(testCase.source);
        // Stops at a refusal, since the comparisons below would then only repeat the failure.
        ASSERT_TRUE(eng::decodePng(png.data(), png.size(), image, error)) << error;
        EXPECT_EQ(image.width, testCase.source.width);
        EXPECT_EQ(image.height, testCase.source.height);
        EXPECT_EQ(image.rgba, testCase.expected);
    }
}

TEST(PngDecoderTest, BrokenOrForeignDataIsRefusedWithAReason) {
    // Two by two pixels of three bytes each make the 12 bytes.
    const Bytes good = encodeTestPng(pictureOf(2, 2, PngColour::Rgb, 8, Bytes(12, 99)));
    Bytes corrupted = good;
    corrupted[corrupted.size() / 2] ^= 0xff;  // inside the compressed data, breaking its CRC
    // One row over the limit, and one byte per row, so the height alone is the reason for refusal.
    PngPicture huge = pictureOf(1, eng::kMaxPngSide + 1, PngColour::Grey, 8,
                                Bytes(static_cast<std::size_t>(eng::kMaxPngSide) + 1, 0));
    // The cut of 20 bytes takes more than the closing IEND chunk, which is 12 bytes long, so the
    // chunk before it is damaged too.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut short", Bytes(good.begin(), good.end() - 20)},
        {"corrupted", corrupted},
        {"too high", encodeTestPng(huge)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        eng::DecodedImage image;
        std::string error;
        // An empty vector may give a null pointer with size 0, so the decoder has to go by the
        // size before it reads.
        EXPECT_FALSE(eng::decodePng(testCase.bytes.data(), testCase.bytes.size(), image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.width, 0);
    }
}

TEST(PngDecoderTest, RecognisesAPictureByItsSignatureOnly) {
    const Bytes png = encodeTestPng(pictureOf(1, 1, PngColour::Grey, 8, {0}));
    EXPECT_TRUE(eng::isPng(png.data(), png.size()));
    EXPECT_TRUE(eng::isPng(png.data(), 8));
    // The PNG signature is 8 bytes long; one byte fewer is not enough to tell.
    EXPECT_FALSE(eng::isPng(png.data(), 7));
    // Eleven bytes with the terminator, longer than a signature, so the refusal rests on the
    // content and not on the length.
    const char compressed[] = "CCZ!\0\0\0\0\0\0";
    EXPECT_FALSE(eng::isPng(compressed, sizeof compressed));
}

}  // namespace
