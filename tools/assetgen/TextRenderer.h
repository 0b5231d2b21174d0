// Draws single lines of text on a canvas with FreeType, in one font.
#pragma once

#include <string>

#include "assetgen/Canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetgen {

class TextRenderer {
  public:
    // Loads the font file; throws std::runtime_error when FreeType cannot open it.
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `text` centred on (cx, cy) at `pixelSize`, made smaller when needed so that it fits
    // within `maxWidth` pixels. Characters the font lacks are skipped.
    void drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int pixelSize,
                     int maxWidth, Rgba colour);

  private:
    // The advance width of `text` in pixels at the current size.
    int measure(const std::string& text);
    void setSize(int pixelSize);

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace assetgen
