// Writes a sprite sheet: its frames packed into one PNG picture and the property list that
// names each frame's rectangle in it.
#pragma once

#include <string>
#include <vector>

#include "assetgen/Manifest.h"
#include "assetgen/Painter.h"

namespace assetgen {

struct PlacedFrame {
    const Frame* frame = nullptr;
    int x = 0;  // the frame's left edge in the sheet picture, in pixels
    int y = 0;  // its top edge, in pixels from the top
};

struct SheetLayout {
    PixelSize size;
    std::vector<PlacedFrame> frames;  // in the sheet's frame order
};

// Packs the frames in rows, in their order, two pixels apart, into a roughly square picture.
SheetLayout layOutSheet(const Sheet& sheet);

// Writes <root>/<folder>/<name>.plist and the picture beside it. The property list's root map
// holds "frames" (frame name to {"x", "y", "width", "height"}) and "texture" (the picture's file
// name, relative to the property list's folder). Throws std::runtime_error when a file cannot
// be written.
void writeSheet(const Sheet& sheet, const std::string& root, Painter& painter);

}  // namespace assetgen
