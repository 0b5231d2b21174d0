// The common PNG form: walk the chunks, inflate the IDAT run at once, undo the row filters in
// place.
#include "engine/platform/PngFastPath.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace eng {
namespace {

// Takes PNG bytes apart and gives RGBA pixels, or gives up at the first thing outside the one form
// it knows. decodeCommonPng empties the image and calls decode, which reads the signature, the
// header chunk and the run of image data in that order. The header fixes the size of the buffer
// that inflating fills; unfiltering then packs the pixels at its front before it is moved into the
// image. Chunks are pointers into the caller's bytes, which must stay put for the whole call.
constexpr std::size_t kChunkOverhead = 12;  // length, type, checksum
constexpr std::uint32_t kMaxChunkLength = 0x7fffffff;
constexpr std::size_t kHeaderLength = 13;
constexpr std::uint8_t kRgba = 6;
constexpr std::size_t kPixelBytes = 4;

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Chunk {
    const std::uint8_t* type = nullptr;
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
    // Bit 0x20 tells small letters from capitals in ASCII, and a capital first letter marks a
    // chunk that a decoder must understand: 'I' is 0x49 and gives 0, 't' is 0x74 and does not.
    bool isCritical() const { return (type[0] & 0x20) == 0; }
};

// Reads chunk after chunk, each checked whole: its bounds, its type's letters, its checksum.
class ChunkReader {
  public:
    ChunkReader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}

    bool next(Chunk& chunk) {
        if (static_cast<std::size_t>(end_ - at_) < kChunkOverhead) {
            return false;
        }
        chunk.length = bigEndian32(at_);
        // The overhead is subtracted from what is left, which the test above keeps from wrapping,
        // and not added to a length read from the file. With 20 bytes left the longest data
        // accepted is 8.
        if (chunk.length > kMaxChunkLength ||
            chunk.length > static_cast<std::size_t>(end_ - at_) - kChunkOverhead) {
            return false;
        }
        chunk.type = at_ + 4;
        chunk.data = at_ + 8;
        for (int i = 0; i < 4; ++i) {
            if (!isLetter(chunk.type[i])) {
                return false;
            }
        }
        const std::uint32_t stored = bigEndian32(chunk.data + chunk.length);
        if (libdeflate_crc32(0, chunk.type, chunk.length + 4) != stored) {
            return false;
        }
        at_ = chunk.data + chunk.length + 4;
        return true;
    }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

bool readHeader(const Chunk& chunk, Header& header) {
    if (!chunk.is("IHDR") || chunk.length != kHeaderLength) {
        return false;
    }
    const std::uint8_t* d = chunk.data;
    header.width = bigEndian32(d);
    header.height = bigEndian32(d + 4);
    const bool sizeFits = header.width >= 1 && header.width <= kMaxPngSide && header.height >= 1 &&
                          header.height <= kMaxPngSide;
    // Bit depth 8, RGBA, deflate, adaptive filtering, no interlacing.
    return sizeFits && d[8] == 8 && d[9] == kRgba && d[10] == 0 && d[11] == 0 && d[12] == 0;
}

// The compressed bytes of the run of IDAT chunks, joined when there are several; false when the
// chunks after the header are anything but plain.
bool collectImageData(ChunkReader& reader, std::vector<std::uint8_t>& joined,
                      const std::uint8_t*& data, std::size_t& size) {
    // An IDAT moves this to Inside and the next other chunk to After, where one more IDAT means a
    // broken run. Ancillary chunks ahead of the first IDAT leave it at Before.
    enum class Where { Before, Inside, After } where = Where::Before;
    std::size_t runs = 0;
    Chunk chunk;
    while (reader.next(chunk)) {
        if (chunk.is("IEND")) {
            return chunk.length == 0 && runs > 0;
        }
        if (chunk.is("IDAT")) {
            if (where == Where::After) {
                return false;
            }
            where = Where::Inside;
            if (++runs == 1) {
                data = chunk.data;
                size = chunk.length;
                continue;
            }
            // A single IDAT is used where it lies, without a copy. The second one brings the first
            // into the vector, which must happen while data still points at the input.
            if (runs == 2) {
                joined.assign(data, data + size);
            }
            joined.insert(joined.end(), chunk.data, chunk.data + chunk.length);
            // Set again after each insert, since growing the vector may move its bytes.
            data = joined.data();
            size = joined.size();
            continue;
        }
        if (chunk.isCritical() || chunk.is("tRNS")) {
            return false;
        }
        if (where == Where::Inside) {
            where = Where::After;
        }
    }
    return false;  // damaged, or no IEND
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up, as the PNG
// format lays down. For left 100, up 50, upLeft 60 the estimate is 90, the distances are 10, 40
// and 30, and left wins. Plain ints keep an estimate below 0 or above 255 intact.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = estimate > left ? estimate - left : left - estimate;
    const int toUp = estimate > up ? estimate - up : up - estimate;
    const int toUpLeft = estimate > upLeft ? estimate - upLeft : upLeft - estimate;
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter from `in` into `out`, `prior` being the row above (zeros for the
// first). `out` may lie before `in` in the same buffer: each byte is read before anything is
// written over it.
bool unfilterRow(std::uint8_t filter, const std::uint8_t* in, std::uint8_t* out,
                 const std::uint8_t* prior, std::size_t length) {
    constexpr std::size_t p = kPixelBytes;
    switch (filter) {
        case 0:
            std::memmove(out, in, length);
            return true;
        case 1:
            std::memmove(out, in, p);
            for (std::size_t i = p; i < length; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + out[i - p]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < p; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + (prior[i] >> 1));
            // The sum is an int, so it keeps its ninth bit until halved: 200 and 100 give 150.
            for (std::size_t i = p; i < length; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - p] + prior[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < p; ++i)
                out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);  // left and up-left are 0
            for (std::size_t i = p; i < length; ++i)
                out[i] =
                    static_cast<std::uint8_t>(in[i] + paeth(out[i - p], prior[i], prior[i - p]));
            return true;
        default:
            return false;
    }
}

// Each stored row is a filter byte and the filtered pixels; the pixels come out packed at the
// start of the same buffer.
bool unfilterInPlace(std::vector<std::uint8_t>& rows, const Header& header) {
    const std::size_t rowBytes = header.width * kPixelBytes;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    std::uint8_t* base = rows.data();
    for (std::size_t y = 0; y < header.height; ++y) {
        // Row y's filtered pixels start y + 1 bytes after their place in the output. With rowBytes
        // 8, row 1 is stored from 9, its pixels from 10, and goes to 8, right behind the 8 bytes
        // of row 0. So no row overwrites one still to be read.
        const std::uint8_t* stored = base + y * (rowBytes + 1);
        std::uint8_t* out = base + y * rowBytes;
        // The row above has to be unfiltered already, which is why the rows go from the top down.
        const std::uint8_t* prior = y > 0 ? out - rowBytes : zeros.data();
        if (!unfilterRow(stored[0], stored + 1, out, prior, rowBytes)) {
            return false;
        }
    }
    rows.resize(rowBytes * header.height);
    return true;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool inflateExactly(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (decompressor == nullptr) {
        return false;
    }
    std::size_t used = 0;
    std::size_t produced = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.get(), data, size, out.data(), out.size(), &used, &produced);
    // Success alone is not enough: input left over after the stream, or a buffer not filled to its
    // end, is refused too.
    return result == LIBDEFLATE_SUCCESS && used == size && produced == out.size();
}

bool decode(const std::uint8_t* bytes, std::size_t size, DecodedImage& image) {
    if (!isPng(bytes, size)) {
        return false;
    }
    ChunkReader reader(bytes + kPngSignatureSize, bytes + size);
    Chunk first;
    Header header;
    if (!reader.next(first) || !readHeader(first, header)) {
        return false;
    }
    std::vector<std::uint8_t> joined;
    const std::uint8_t* compressed = nullptr;
    std::size_t compressedSize = 0;
    if (!collectImageData(reader, joined, compressed, compressedSize)) {
        return false;
    }
    // One filter byte more per row than the pixels need: 2 by 3 pixels take 3 * 9 = 27 bytes, cut
    // to 24 after unfiltering. readHeader has bounded both sides before this allocation.
    std::vector<std::uint8_t> rows(std::size_t{header.height} * (header.width * kPixelBytes + 1));
    if (!inflateExactly(compressed, compressedSize, rows) || !unfilterInPlace(rows, header)) {
        return false;
    }
    // Filled in last, so that a failure on the way leaves the image empty.
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.rgba = std::move(rows);
    return true;
}

}  // namespace

bool decodeCommonPng(const void* data, std::size_t size, DecodedImage& image) {
    image = DecodedImage();
    try {
        return decode(static_cast<const std::uint8_t*>(data), size, image);
    } catch (const std::bad_alloc&) {
        return false;  // the general way says so
    }
}

}  // namespace eng
