// Fuzzes PNG decoding (pictures downloaded from outside come this way): the engine's decoder,
// fast path and all, must end every input exactly as libpng alone does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::DecodedImage mine;
    eng::DecodedImage libpng;
    std::string myError;
    std::string libpngError;
    const bool decoded = eng::decodePng(data, size, mine, myError);
    const bool libpngDecoded = eng::decodePngWithLibpng(data, size, libpng, libpngError);
    if (decoded != libpngDecoded || myError != libpngError || mine.width != libpng.width ||
        mine.height != libpng.height || mine.rgba != libpng.rgba)
        std::abort();
    return 0;
}
