// PNG decoding: every stored form comes out as 8-bit RGBA; broken data is refused.
#include "engine/platform/PngDecoder.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/PngFastPath.h"
#include "support/AssetTree.h"
#include "support/TestPng.h"

namespace {

using testing_support::encodeTestPng;
using testing_support::PngColour;
using testing_support::PngPicture;
using Bytes = std::vector<std::uint8_t>;

// Checks decodePng against known pixels and against decodePngWithLibpng, which serves as the
// reference. Pictures come from encodeTestPng, from HandMadePng for layouts a writer would not
// produce, and from the asset tree. decodeCommonPng, the fast path, either takes a picture or
// declines it, and the tests pin down which. In both cases decodePng must end exactly as libpng
// does, down to the error text.
struct FormatCase {
    const char* name;
    PngPicture source;
    Bytes expected;  // RGBA8, row by row
};

// The rows are in stored form, packed to the bit depth and without filter bytes. Interlacing,
// filters, palette and transparency keep their defaults until the caller sets them.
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
    // Two bits a pixel, highest first: 00 01 10 11 are the indices 0, 1, 2 and 3, so the row shows
    // the four palette colours in order.
    PngPicture palette = pictureOf(4, 1, PngColour::Palette, 2, {0b00011011});
    palette.palette = {{{10, 20, 30}}, {{40, 50, 60}}, {{70, 80, 90}}, {{100, 110, 120}}};
    palette.transparency = {0, 128};  // entries past the list stay opaque

    Bytes interlacedRows;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Red and green carry the position, so a pixel put in the wrong place by
            // de-interlacing shows up. At x = 2, y = 1 the pixel is 100, 50, 9, 203.
            const Bytes pixel{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 50),
                              9, static_cast<std::uint8_t>(200 + x + y)};
            interlacedRows.insert(interlacedRows.end(), pixel.begin(), pixel.end());
        }
    }
    PngPicture interlaced = pictureOf(3, 3, PngColour::Rgba, 8, interlacedRows);
    // Interlacing changes only the order of storage, so the rows that go in are also the pixels
    // expected back.
    interlaced.interlaced = true;

    // Grey is copied into three channels and a missing alpha becomes 255. In "grey1" the top bits
    // 1, 0, 1 are white, black, white, and the other five bits are padding. Sixteen-bit samples
    // come out as their high byte, so 0x12 0x34 gives 0x12.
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
        const Bytes png = encodeTestPng(testCase.source);
        const eng::PngDecode decode = eng::decodePng(png.data(), png.size());
        ASSERT_TRUE(decode.decoded) << decode.error;
        EXPECT_EQ(decode.image.width, testCase.source.width);
        EXPECT_EQ(decode.image.height, testCase.source.height);
        EXPECT_EQ(decode.image.rgba, testCase.expected);
    }
}

TEST(PngDecoderTest, BrokenOrForeignDataIsRefusedWithAReason) {
    // Two by two pixels of three bytes each make the 12 bytes.
    const Bytes good = encodeTestPng(pictureOf(2, 2, PngColour::Rgb, 8, Bytes(12, 99)));
    Bytes corrupted = good;
    corrupted[corrupted.size() / 2] ^= 0xff;  // inside the compressed data, breaking its CRC
    // One row over the limit but a single pixel wide, so the height alone is at fault and the
    // buffer stays small.
    PngPicture huge = pictureOf(1, eng::kMaxPngSide + 1, PngColour::Grey, 8,
                                Bytes(static_cast<std::size_t>(eng::kMaxPngSide) + 1, 0));
    // A signature is 8 bytes long. The closing IEND chunk takes 12, so cutting 20 bytes also
    // removes part of what precedes it.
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
        // An empty vector may hand over a null pointer, so the first case also covers null with
        // size zero.
        const eng::PngDecode decode = eng::decodePng(testCase.bytes.data(), testCase.bytes.size());
        EXPECT_FALSE(decode.decoded);
        EXPECT_FALSE(decode.error.empty());
        // A refusal must not leave a half-filled image: no pixels and no width, even when the
        // decoder had read some rows before it failed.
        EXPECT_TRUE(decode.image.rgba.empty());
        EXPECT_EQ(decode.image.width, 0);
    }
}

eng::PngDecode decodedByTheEngine(const Bytes& png) {
    return eng::decodePng(png.data(), png.size());
}

eng::PngDecode decodedByLibpng(const Bytes& png) {
    return eng::decodePngWithLibpng(png.data(), png.size());
}

// Only the answer matters here and the pixels are dropped; the tests compare them through
// decodePng.
bool takesTheFastPath(const Bytes& png) {
    eng::DecodedImage image;
    return eng::decodeCommonPng(png.data(), png.size(), image);
}

void expectTheSameOutcome(const eng::PngDecode& mine, const eng::PngDecode& libpng) {
    EXPECT_EQ(mine.decoded, libpng.decoded);
    // Equal error text matters as much as equal pixels: a picture declined by the fast path must
    // be reported in libpng's words.
    EXPECT_EQ(mine.error, libpng.error);
    EXPECT_EQ(mine.image.width, libpng.image.width);
    EXPECT_EQ(mine.image.height, libpng.image.height);
    // Compared inside EXPECT_TRUE so that a mismatch prints this message and not a dump of bytes.
    EXPECT_TRUE(mine.image.rgba == libpng.image.rgba) << "the pixels differ";
}

// RGBA rows of noise and runs, so that every filter has work to do.
Bytes noisyRows(int width, int height) {
    Bytes rows;
    // A fixed start gives the same rows on every run. It must not be zero, because the shifts and
    // exclusive-ors below would then yield zero forever.
    unsigned noise = 2463534242u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Of every 24 bytes, which is six pixels, the first 12 are noise and the next 12 a
            // ramp rising by one per byte and per row. A picture one pixel wide gets noise only.
            rows.push_back(x % 24 < 12 ? static_cast<std::uint8_t>(noise)
                                       : static_cast<std::uint8_t>(x + y));
        }
    }
    return rows;
}

TEST(PngDecoderTest, TheCommonFormDecodesExactlyWhateverTheRowFilters) {
    // The filters are libpng's mask bits. A single one forces that filter on the rows, while
    // PNG_ALL_FILTERS leaves the choice to the encoder. The large picture has 240,000 bytes of
    // pixels, half of them noise that hardly compresses.
    const struct {
        const char* name;
        int filters;
        int width, height;
    } cases[] = {
        {"none", PNG_FILTER_NONE, 7, 5},
        {"sub", PNG_FILTER_SUB, 7, 5},
        {"up", PNG_FILTER_UP, 7, 5},
        {"average", PNG_FILTER_AVG, 7, 5},
        {"paeth", PNG_FILTER_PAETH, 7, 5},
        {"mixed", PNG_ALL_FILTERS, 31, 9},
        {"one pixel", PNG_FILTER_PAETH, 1, 1},
        // Far more than one IDAT chunk of libpng's.
        {"many data chunks", PNG_ALL_FILTERS, 300, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture source =
            pictureOf(c.width, c.height, PngColour::Rgba, 8, noisyRows(c.width, c.height));
        source.filters = c.filters;
        const Bytes png = encodeTestPng(source);
        EXPECT_TRUE(takesTheFastPath(png));
        const eng::PngDecode mine = decodedByTheEngine(png);
        ASSERT_TRUE(mine.decoded) << mine.error;
        // Checked against the source first, so a mistake shared with libpng would still be seen,
        // and then against libpng.
        EXPECT_TRUE(mine.image.rgba == source.rows);
        expectTheSameOutcome(mine, decodedByLibpng(png));
    }
}

// PNG files put together chunk by chunk, for the unusual ones a writer would not make.
class HandMadePng {
  public:
    // Thirteen bytes: two big-endian sizes and five single-byte fields. Nothing checks the sizes,
    // which lets a test declare a width of 0 or more rows than the data holds.
    static Bytes header(std::uint32_t width, std::uint32_t height) {
        Bytes data;
        append32(data, width);
        append32(data, height);
        data.insert(data.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlacing
        return data;
    }
    // The zlib stream of `rows`, each a filter byte and the filtered pixels.
    static Bytes compressed(const Bytes& rows) {
        libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
        // Sized for the worst case first, then cut to the length the compressor returns; leftover
        // bytes would end up in the data chunk.
        Bytes out(libdeflate_zlib_compress_bound(compressor, rows.size()));
        out.resize(
            libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(), out.size()));
        libdeflate_free_compressor(compressor);
        return out;
    }
    // Two pixels a row, two rows, under filter `filter` (its bytes taken as they are).
    static Bytes twoByTwo(std::uint8_t filter) {
        // Eighteen bytes: the filter and 0 to 7, then the filter and 10 to 17. The filter is not
        // checked either, so a type that PNG does not define can be asked for.
        Bytes rows;
        for (int y = 0; y < 2; ++y) {
            rows.push_back(filter);
            for (int i = 0; i < 8; ++i)
                rows.push_back(static_cast<std::uint8_t>(10 * y + i));
        }
        return rows;
    }

    // Writes length, type, data and checksum, and returns the object so that calls can be chained.
    // The type must have at least four characters, of which four are used. An empty IEND comes to
    // 12 bytes.
    HandMadePng& chunk(const char* type, const Bytes& data) {
        append32(bytes_, static_cast<std::uint32_t>(data.size()));
        // Noted after the length has been written, because the checksum covers the type and the
        // data but not the length.
        const std::size_t typeAt = bytes_.size();
        bytes_.insert(bytes_.end(), type, type + 4);
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        append32(bytes_, libdeflate_crc32(0, bytes_.data() + typeAt, data.size() + 4));
        return *this;
    }
    // Adds bytes without length or checksum, for trailing data and for chunks damaged beforehand.
    HandMadePng& raw(const Bytes& data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    // The reference points into this object. The tests call it on temporaries and copy the result
    // within the same expression; a reference kept longer would dangle.
    const Bytes& bytes() const { return bytes_; }

  private:
    // Highest byte first, as PNG requires: 0x01020304 becomes 1, 2, 3, 4. The shift is signed so
    // that the loop can end below zero.
    static void append32(Bytes& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // Each new object already starts with the 8 signature bytes, so the first chunk can follow
    // directly.
    Bytes bytes_ = signature();

    static Bytes signature() {
        Bytes bytes;
        for (int b : {137, 80, 78, 71, 13, 10, 26, 10})
            bytes.push_back(static_cast<std::uint8_t>(b));
        return bytes;
    }
};

TEST(PngDecoderTest, UnusualOrDamagedCommonPicturesEndAsLibpngEndsThem) {
    using H = HandMadePng;
    // Filter 1 adds the byte one pixel to the left. The first row, stored as 0 to 7, therefore
    // decodes to 0, 1, 2, 3 and 4, 6, 8, 10.
    const Bytes plain = H::compressed(H::twoByTwo(1));
    // The stream is cut at an arbitrary byte. The cases below put the other half in a second data
    // chunk, and the decoder has to join them before inflating.
    const Bytes half(plain.begin(), plain.begin() + static_cast<long>(plain.size() / 2));
    Bytes badChecksum = plain;
    badChecksum.back() ^= 1;  // the zlib stream's own checksum
    Bytes longer = H::twoByTwo(1);
    longer.insert(longer.end(), 9, 0);  // a row and more too many
    // Changes the last checksum byte. The copy still begins with the signature, which is why its
    // case below skips 8 bytes.
    Bytes damagedChunk = H().chunk("tEXt", {'a', 0, 'b'}).bytes();
    damagedChunk.back() ^= 1;  // an ancillary chunk's checksum
    // False in the last column means only that the fast path declines, not that the picture is
    // refused: the outcome is then libpng's. In "too little data" the header asks for three rows
    // of 9 bytes, 27 in all, while the stream holds 18.
    const struct {
        const char* name;
        Bytes png;
        bool fast;  // the fast path takes it
    } cases[] = {
        {"plain", H().chunk("IHDR", H::header(2, 2)).chunk("IDAT", plain).chunk("IEND", {}).bytes(),
         true},
        {"bytes after the end",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("IDAT", plain)
             .chunk("IEND", {})
             .raw({1, 2, 3})
             .bytes(),
         true},
        {"data split over chunks",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("IDAT", half)
             .chunk("IDAT", Bytes(plain.begin() + static_cast<long>(half.size()), plain.end()))
             .chunk("IEND", {})
             .bytes(),
         true},
        {"filter type 5",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("IDAT", H::compressed(H::twoByTwo(5)))
             .chunk("IEND", {})
             .bytes(),
         false},
        {"too little data",
         H().chunk("IHDR", H::header(2, 3)).chunk("IDAT", plain).chunk("IEND", {}).bytes(), false},
        {"too much data",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("IDAT", H::compressed(longer))
             .chunk("IEND", {})
             .bytes(),
         false},
        {"a wrong zlib checksum",
         H().chunk("IHDR", H::header(2, 2)).chunk("IDAT", badChecksum).chunk("IEND", {}).bytes(),
         false},
        {"a chunk between the data chunks",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("IDAT", half)
             .chunk("tEXt", {'a', 0, 'b'})
             .chunk("IDAT", Bytes(plain.begin() + static_cast<long>(half.size()), plain.end()))
             .chunk("IEND", {})
             .bytes(),
         false},
        {"transparency chunk",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("tRNS", {0, 1, 0, 2, 0, 3})
             .chunk("IDAT", plain)
             .chunk("IEND", {})
             .bytes(),
         false},
        {"a suggested palette",
         H().chunk("IHDR", H::header(2, 2))
             .chunk("PLTE", {1, 2, 3})
             .chunk("IDAT", plain)
             .chunk("IEND", {})
             .bytes(),
         false},
        {"a damaged ancillary chunk",
         H().chunk("IHDR", H::header(2, 2))
             .raw(Bytes(damagedChunk.begin() + 8, damagedChunk.end()))
             .chunk("IDAT", plain)
             .chunk("IEND", {})
             .bytes(),
         false},
        {"no end", H().chunk("IHDR", H::header(2, 2)).chunk("IDAT", plain).bytes(), false},
        {"no width",
         H().chunk("IHDR", H::header(0, 2)).chunk("IDAT", plain).chunk("IEND", {}).bytes(), false},
        {"too wide",
         H().chunk("IHDR", H::header(eng::kMaxPngSide + 1, 1))
             .chunk("IDAT", plain)
             .chunk("IEND", {})
             .bytes(),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(takesTheFastPath(c.png), c.fast);
        // No outcome is written into the table. Whatever libpng makes of the bytes, success or
        // error, is what decodePng must give.
        expectTheSameOutcome(decodedByTheEngine(c.png), decodedByLibpng(c.png));
    }
}

TEST(PngDecoderTest, EveryGeneratedPictureTakesTheFastPathWithLibpngsPixels) {
    // Counted so that a tree without a single picture fails the test instead of passing it with
    // nothing checked.
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::assetRoot() + "assets")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The inner parentheses keep this from being parsed as a function declaration. The empty
        // braces are the end-of-stream iterator.
        const Bytes png((std::istreambuf_iterator<char>(file)), {});
        // Files are picked by content, not by extension, so a picture stored under another name is
        // tested too.
        if (!eng::isPng(png.data(), png.size()))
            continue;
        SCOPED_TRACE(entry.path().string());
        ++pictures;
        EXPECT_TRUE(takesTheFastPath(png));
        const eng::PngDecode mine = decodedByTheEngine(png);
        EXPECT_TRUE(mine.decoded) << mine.error;
        expectTheSameOutcome(mine, decodedByLibpng(png));
    }
    EXPECT_GT(pictures, 0);
}

TEST(PngDecoderTest, RecognisesAPictureByItsSignatureOnly) {
    const Bytes png = encodeTestPng(pictureOf(1, 1, PngColour::Grey, 8, {0}));
    EXPECT_TRUE(eng::isPng(png.data(), png.size()));
    // Eight bytes are enough for a yes, and one fewer must give no without reading past the given
    // size.
    EXPECT_TRUE(eng::isPng(png.data(), 8));
    EXPECT_FALSE(eng::isPng(png.data(), 7));
    // With its terminator the array has 11 bytes, more than a signature needs, so it is turned
    // down for its content and not for its length.
    const char compressed[] = "CCZ!\0\0\0\0\0\0";
    EXPECT_FALSE(eng::isPng(compressed, sizeof compressed));
}

}  // namespace
