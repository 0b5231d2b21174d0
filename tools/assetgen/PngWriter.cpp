// PNG output of a canvas through the engine's encoder.
#include "assetgen/PngWriter.h"

#include <stdexcept>

#include "engine/platform/PngEncoder.h"

namespace assetgen {

void writePng(const Canvas& canvas, const std::string& path) {
    const std::size_t stride = static_cast<std::size_t>(canvas.width()) * 4;
    if (!eng::writePngFile(path, canvas.pixels().data(), canvas.width(), canvas.height(), stride))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
