// The PNG decoders weighed on the generated pictures: libpng (the general way), libspng and the
// engine's decoder (libdeflate's inflate for the common form); each decodes every picture of the
// asset tree per iteration, and the largest one, the country card sheet, on its own.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/PngDecoder.h"

namespace {

struct Picture {
    std::string path;
    std::string bytes;
};

// Every PNG file of the generated asset tree, whatever its name ends in, largest first.
const std::vector<Picture>& generatedPictures() {
    // The tree is walked and read once, on the first call, and the list lives until the program
    // ends. Both benchmarks call this before their timed loops begin, so no file reading falls
    // into the figures.
    static const std::vector<Picture> pictures = [] {
        std::vector<Picture> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_ASSET_ROOT)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)), {});
            if (eng::isPng(bytes.data(), bytes.size()))
                found.push_back({entry.path().string(), std::move(bytes)});
        }
        // BM_DecodeTheCardSheet takes front() as the largest picture, so it depends on this order.
        // Size here means the bytes of the file, not of the decoded pixels.
        std::sort(found.begin(), found.end(), [](const Picture& a, const Picture& b) {
            return a.bytes.size() > b.bytes.size();
        });
        return found;
    }();
    return pictures;
}

// Each call in the chain runs only if the one before it succeeded, so a null context or a broken
// header ends in false with `image` untouched.
bool decodeWithSpng(const std::string& bytes, eng::DecodedImage& image) {
    spng_ctx* context = spng_ctx_new(0);
    spng_ihdr header{};
    std::size_t length = 0;
    bool decoded = context != nullptr &&
                   spng_set_png_buffer(context, bytes.data(), bytes.size()) == 0 &&
                   spng_get_ihdr(context, &header) == 0 &&
                   spng_decoded_image_size(context, SPNG_FMT_RGBA8, &length) == 0;
    if (decoded) {
        image.width = static_cast<int>(header.width);
        image.height = static_cast<int>(header.height);
        // The library's own figure sizes the buffer: RGBA8 takes four bytes a pixel, so a picture
        // of 1000 x 500 needs 2,000,000 bytes.
        image.rgba.resize(length);
        // SPNG_DECODE_TRNS applies the transparency kept in a tRNS chunk; without it such pictures
        // would come out opaque.
        decoded = spng_decode_image(context, image.rgba.data(), length, SPNG_FMT_RGBA8,
                                    SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(context);
    return decoded;
}

bool decodeWithLibpng(const std::string& bytes, eng::DecodedImage& image) {
    eng::PngDecode png = eng::decodePngWithLibpng(bytes.data(), bytes.size());
    image = std::move(png.image);
    return png.decoded;
}

bool decodeWithTheEngine(const std::string& bytes, eng::DecodedImage& image) {
    eng::PngDecode png = eng::decodePng(bytes.data(), bytes.size());
    image = std::move(png.image);
    return png.decoded;
}

using Decoder = bool (*)(const std::string&, eng::DecodedImage&);

// Decodes `pictures` once per iteration; counts the pictures whose pixels differ from libpng's.
void decodeAll(benchmark::State& state, Decoder decoder, const std::vector<Picture>& pictures) {
    std::int64_t bytes = 0;
    std::int64_t differing = 0;
    // An untimed pass compares the decoder with libpng before the measuring starts, so the
    // comparison costs the figures nothing.
    for (const Picture& picture : pictures) {
        eng::DecodedImage mine;
        eng::DecodedImage reference;
        const bool decoded = decoder(picture.bytes, mine);
        decodeWithLibpng(picture.bytes, reference);
        // A failed decode counts as differing too. The height needs no test: with equal widths,
        // pixel buffers of equal length mean equal heights.
        differing += !decoded || mine.rgba != reference.rgba || mine.width != reference.width;
        bytes += static_cast<std::int64_t>(reference.rgba.size());
    }
    for (auto _ : state) {
        for (const Picture& picture : pictures) {
            // A fresh image for each decode makes the allocation of its pixels part of the
            // measured time.
            eng::DecodedImage image;
            benchmark::DoNotOptimize(decoder(picture.bytes, image));
        }
    }
    // `bytes` covers one pass over the pictures: at 4,000,000 bytes a pass, 10 iterations report
    // 40,000,000. It is taken from libpng's result, so every decoder is rated against the same
    // amount.
    state.SetBytesProcessed(state.iterations() * bytes);  // of RGBA pixels made
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["differing"] = static_cast<double>(differing);
}

void BM_DecodeEveryPicture(benchmark::State& state, Decoder decoder) {
    decodeAll(state, decoder, generatedPictures());
}

void BM_DecodeTheCardSheet(benchmark::State& state, Decoder decoder) {
    // The braces make a temporary list with a copy of the one picture, which lives until decodeAll
    // returns. The asset tree must hold at least one PNG.
    decodeAll(state, decoder, {generatedPictures().front()});
    state.SetLabel(std::filesystem::path(generatedPictures().front().path).filename().string());
}

BENCHMARK_CAPTURE(BM_DecodeEveryPicture, libpng, decodeWithLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeEveryPicture, libspng, decodeWithSpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeEveryPicture, engine, decodeWithTheEngine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeTheCardSheet, libpng, decodeWithLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeTheCardSheet, libspng, decodeWithSpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeTheCardSheet, engine, decodeWithTheEngine)
    ->Unit(benchmark::kMillisecond);

}  // namespace
