// Row packing of sheet frames and the sheet's two files.
#include "assetgen/SheetWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "assetgen/PngWriter.h"
#include "engine/base/Variant.h"
#include "engine/platform/PropertyList.h"

namespace assetgen {
namespace {

constexpr int kGap = 2;  // keeps neighbouring frames from bleeding into each other when filtered

}  // namespace

// Works in two passes: the first chooses a row width from the total area, the second places the
// frames. The result points into `sheet.frames`, so the sheet must outlive it and stay unchanged.
// No frames gives a size of 0 by 0.
SheetLayout layOutSheet(const Sheet& sheet) {
    double area = 0;
    int widest = 0;
    for (const Frame& frame : sheet.frames) {
        area += static_cast<double>(frame.size.width + kGap) * (frame.size.height + kGap);
        widest = std::max(widest, frame.size.width);
    }
    // Four 30 by 30 frames count as 32 by 32 each, so the area is 4096 and the row width 64: two
    // frames fit per row. Taking at least the widest frame lets every frame fit a row.
    const int rowWidth = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area))));
    SheetLayout layout;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const Frame& frame : sheet.frames) {
        // The test of x keeps a row's first frame from wrapping and leaving an empty row.
        if (x > 0 && x + frame.size.width > rowWidth) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        layout.frames.push_back({&frame, x, y});
        // Measured from the frames' right edges, so no gap trails: the example above ends up 62
        // wide.
        layout.size.width = std::max(layout.size.width, x + frame.size.width);
        rowHeight = std::max(rowHeight, frame.size.height);
        x += frame.size.width + kGap;
    }
    layout.size.height = y + rowHeight;
    return layout;
}

void writeSheet(const Sheet& sheet, const std::string& root, Painter& painter) {
    const SheetLayout layout = layOutSheet(sheet);
    Canvas picture(layout.size.width, layout.size.height);
    eng::VariantMap frames;
    for (const PlacedFrame& placed : layout.frames) {
        const Frame& frame = *placed.frame;
        picture.copyFrom(painter.paint(frame.name, frame.size, frame.look), placed.x, placed.y);
        frames[frame.name] = eng::VariantMap{{"x", placed.x},
                                             {"y", placed.y},
                                             {"width", frame.size.width},
                                             {"height", frame.size.height}};
    }
    const std::filesystem::path plistPath = root + "/" + assetPath(sheet.folder, sheet.name);
    const std::filesystem::path picturePath =
        root + "/" + assetPath(sheet.folder, sheet.pictureName());
    // The folder must exist before either file is opened.
    std::filesystem::create_directories(plistPath.parent_path());
    // The picture goes first, so if it fails no new property list is written to refer to it.
    writePng(picture, picturePath.string());
    const eng::VariantMap plist{{"frames", frames}, {"texture", picturePath.filename().string()}};
    if (!eng::PropertyList::write(plist, plistPath.string())) {
        throw std::runtime_error("cannot write " + plistPath.string());
    }
}

}  // namespace assetgen
