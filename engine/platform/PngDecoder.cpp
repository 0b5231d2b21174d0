// The fast path first; libpng reading from memory otherwise, with errors turned into a result
// instead of an abort.
#include "engine/platform/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "engine/base/WaitCounters.h"
#include "engine/platform/PngFastPath.h"

namespace eng {
namespace {

struct MemoryReader {
    const png_byte* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng must not return from its error handler: keep the message and jump back.
void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Asks libpng for 8-bit RGBA whatever the stored form.
void requestRgba8(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Everything that may longjmp lives here. The buffers belong to the caller so that no object
// of this frame changes between setjmp and a jump back.
bool readImage(png_structp png, png_infop info, MemoryReader& reader, DecodedImage& image,
               std::vector<png_bytep>& rows, std::string& error) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    // Ancillary chunks but tRNS change none of the pixels given back; skipped, none is read
    // whole into memory (a tiny file can claim a chunk of 2 GB).
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    requestRgba8(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) {
        error = "unexpected row layout";
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(std::size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.rgba.data() + std::size_t{y} * width * 4;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool decodeWithLibpng(const void* data, std::size_t size, DecodedImage& image, std::string& error) {
    image = DecodedImage();
    if (!isPng(data, size)) {
        error = "not a PNG picture";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    MemoryReader reader{static_cast<const png_byte*>(data), size, 0};
    std::vector<png_bytep> rows;
    bool decoded = false;
    try {
        decoded = readImage(png, info, reader, image, rows, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        image = DecodedImage();
    }
    return decoded;
}

}  // namespace

bool isPng(const void* data, std::size_t size) {
    return size >= kPngSignatureSize &&
           png_sig_cmp(static_cast<png_const_bytep>(data), 0, kPngSignatureSize) == 0;
}

PngDecode decodePng(const void* data, std::size_t size) {
    ScopedWaitTimer timer(&WaitCounters::decodeNanos, &WaitCounters::decodes);
    PngDecode result;
    result.decoded = decodeCommonPng(data, size, result.image);
    if (!result.decoded) {
        result = decodePngWithLibpng(data, size);
    }
    countMainThreadWait(&WaitCounters::decodedBytes,
                        static_cast<std::int64_t>(result.image.rgba.size()));
    return result;
}

PngDecode decodePngWithLibpng(const void* data, std::size_t size) {
    PngDecode result;
    result.decoded = decodeWithLibpng(data, size, result.image, result.error);
    return result;
}

}  // namespace eng
