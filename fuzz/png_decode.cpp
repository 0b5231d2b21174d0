// Fuzzes PNG decoding (pictures downloaded from outside come this way): the engine's decoder,
// fast path and all, must end every input exactly as libpng alone does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::PngDecode mine = eng::decodePng(data, size);
    const eng::PngDecode libpng = eng::decodePngWithLibpng(data, size);
    if (mine.decoded != libpng.decoded || mine.error != libpng.error ||
        mine.image.width != libpng.image.width || mine.image.height != libpng.image.height ||
        mine.image.rgba != libpng.image.rgba)
        std::abort();
    return 0;
}
