// FreeType rendering of grey-scale glyph bitmaps, blended onto the canvas glyph by glyph.
#include "assetgen/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

namespace assetgen {

TextRenderer::TextRenderer(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) {
        throw std::runtime_error("FreeType cannot start");
    }
    // A constructor that throws never reaches the destructor, so the library has to be released
    // here.
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot load the font " + fontPath);
    }
}

TextRenderer::~TextRenderer() {
    // The face belongs to the library and must go before it.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void TextRenderer::setSize(int pixelSize) {
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
}

int TextRenderer::measure(const std::string& text) {
    long width = 0;
    // Unsigned, so that bytes above 127 do not become negative character codes.
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) == 0) {
            width += face_->glyph->advance.x;
        }
    }
    // Advances are in 64ths of a pixel; summing before the shift loses less: three of 100 give 300
    // >> 6 = 4, not 3.
    return static_cast<int>(width >> 6);
}

void TextRenderer::drawCentred(Canvas& canvas, const std::string& text, float cx, float cy,
                               int pixelSize, int maxWidth, Rgba colour) {
    int size = pixelSize;
    setSize(size);
    // Shrinks one pixel at a time and stops at 6, where the text may still be wider than
    // `maxWidth`.
    while (size > 6 && measure(text) > maxWidth) {
        setSize(--size);
    }
    // Read after the last setSize, since the metrics follow the current size.
    const FT_Size_Metrics& metrics = face_->size->metrics;
    // Centre the box from the ascender to the descender (which is negative) on cy.
    const float baseline = cy + (metrics.ascender + metrics.descender) / 128.0f;
    float penX = cx - measure(text) / 2.0f;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face_->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // Only the drawing position is rounded; penX keeps its fraction, so rounding errors do not
        // add up along the line.
        const int left = static_cast<int>(std::lround(penX)) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline, hence the subtraction.
        const int top = static_cast<int>(std::lround(baseline)) - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are `pitch` bytes apart, which can be more than the width.
                const unsigned char level = bitmap.buffer[row * bitmap.pitch + column];
                canvas.blend(left + static_cast<int>(column), top + static_cast<int>(row), colour,
                             level / 255.0f);
            }
        }
        penX += glyph->advance.x / 64.0f;
    }
}

}  // namespace assetgen
