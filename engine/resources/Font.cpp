// FreeType faces per file with a size per font, and the size-only estimate for fonts that are
// missing.
#include "engine/resources/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Files.h"

namespace eng {

// Every face is opened in it, and it outlives them all.
struct Font::Library {
    // Stays null when FT_Init_FreeType fails; the destructor then skips the shutdown call, and
    // openFace reports an error instead of using the handle.
    FT_Library handle = nullptr;
    ~Library() {
        if (handle != nullptr)
            FT_Done_FreeType(handle);
    }
};

// The destructor body runs before the members go, so the face is closed while `library` still
// holds FreeType open. After a failed open the handle is null, which FT_Done_Face answers with an
// error code and nothing else.
struct Font::Face {
    std::shared_ptr<Library> library;
    FT_Face handle = nullptr;
    ~Face() { FT_Done_Face(handle); }
};

// A size belongs to a face and must be freed before that face is closed. FT_Done_Size accepts the
// null handle left when FT_New_Size was not reached or failed.
struct Font::FaceSize {
    FT_Size handle = nullptr;
    ~FaceSize() { FT_Done_Size(handle); }
};

namespace {

// The fallback's proportions: roughly those of a narrow sans-serif face.
constexpr float kFallbackAdvance = 0.5f;
constexpr float kFallbackAscender = 0.95f;
constexpr float kFallbackDescender = -0.25f;

using CacheKey = std::pair<std::string, float>;

// Keyed by full path and size; the fallback fonts use "" as their path, which no font file can
// have because `get` turns an empty path away first. Nothing here erases entries, so a font stays
// alive after its last user lets go.
std::map<CacheKey, std::shared_ptr<Font>>& cache() {
    static std::map<CacheKey, std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

Font::Font(float size, std::shared_ptr<Face> face, std::unique_ptr<FaceSize> faceSize)
    : size_(size), face_(std::move(face)), faceSize_(std::move(faceSize)) {
    // The fallback has no face to ask. At size 20 the ascender is 0.95 * 20 = 19 and the line
    // height (0.95 + 0.25) * 20 = 24.
    if (face_ == nullptr) {
        ascender_ = kFallbackAscender * size;
        lineHeight_ = (kFallbackAscender - kFallbackDescender) * size;
        return;
    }
    // Unrounded design metrics: the sizes then scale exactly with the font size.
    FT_Face f = face_->handle;
    // Pixels per design unit. With 2048 units per em and size 32 it is 0.015625, so an ascender of
    // 1900 units becomes 29.6875.
    const float perUnit = size / static_cast<float>(f->units_per_EM);
    ascender_ = static_cast<float>(f->ascender) * perUnit;
    lineHeight_ = static_cast<float>(f->height) * perUnit;
}

// The size goes before the face it belongs to.
Font::~Font() {
    faceSize_.reset();
}

std::shared_ptr<Font::Face> Font::openFace(const std::string& path, int& error) {
    static std::map<std::string, std::shared_ptr<Face>> faces;
    auto known = faces.find(path);
    // `error` is left untouched on this path, so the caller has to set it to 0 beforehand.
    if (known != faces.end())
        return known->second;
    // FreeType starts once, on the first face asked for; each face then shares ownership of the
    // library.
    static std::shared_ptr<Library> library = [] {
        auto made = std::make_shared<Library>();
        if (FT_Init_FreeType(&made->handle) != 0)
            made->handle = nullptr;
        return made;
    }();
    auto face = std::make_shared<Face>();
    face->library = library;
    error = library->handle == nullptr
                ? FT_Err_Invalid_Library_Handle
                : FT_New_Face(library->handle, path.c_str(), 0, &face->handle);
    // A face with bitmap strikes only is refused: the constructor divides by units_per_EM, which
    // has meaning for scalable faces only.
    if (error == 0 && !FT_IS_SCALABLE(face->handle))
        error = FT_Err_Invalid_File_Format;
    if (error != 0)
        return nullptr;
    // Only a face that opened is remembered, so a file that failed is tried again on the next
    // request.
    faces.emplace(path, face);
    return face;
}

std::shared_ptr<Font> Font::get(const std::string& fontFile, float size) {
    ENG_ASSERT(MainThread::isCurrent(), "fonts are used on the main thread only");
    if (fontFile.empty())
        return fallback(size);
    // Quietly, so that a missing font makes one log line, ours.
    const std::string path = Files::instance().findFullPath(fontFile);
    if (path.empty()) {
        log("Font: cannot find the font file \"%s\"; its text size is estimated", fontFile.c_str());
        return fallback(size);
    }
    auto& fonts = cache();
    auto found = fonts.find({path, size});
    if (found != fonts.end())
        return found->second;

    int error = 0;
    std::shared_ptr<Face> face = openFace(path, error);
    // Declared after `face`, so that on the failure return below the size is freed before the last
    // reference to the face can go.
    auto faceSize = std::make_unique<FaceSize>();
    if (face != nullptr) {
        // The order matters: FT_Set_Char_Size changes whichever size is active on the face, so
        // without activating the new one first it would resize another font that shares the face.
        error = FT_New_Size(face->handle, &faceSize->handle);
        if (error == 0)
            error = FT_Activate_Size(faceSize->handle);
        if (error == 0)
            error = FT_Set_Char_Size(face->handle, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    }
    if (error != 0) {
        log("Font: cannot open the font file \"%s\" (FreeType error %d); its text size is "
            "estimated",
            path.c_str(), error);
        // The estimate is cached under "" and not under this path, so asking for the same file
        // again makes a new attempt to open it.
        return fallback(size);
    }
    std::shared_ptr<Font> font(new Font(size, std::move(face), std::move(faceSize)));
    fonts.emplace(CacheKey(path, size), font);
    return font;
}

std::shared_ptr<Font> Font::fallback(float size) {
    auto& fonts = cache();
    auto found = fonts.find({"", size});
    if (found != fonts.end())
        return found->second;
    std::shared_ptr<Font> font(new Font(size, nullptr, nullptr));
    fonts.emplace(CacheKey("", size), font);
    return font;
}

// The fonts of one file share a face that has one active size at a time, so each call that loads
// or measures glyphs comes here first. The fallback has no faceSize_; callers must have returned
// before this point.
void Font::activate() const {
    FT_Activate_Size(faceSize_->handle);
}

unsigned Font::glyphIndex(char32_t character) {
    auto found = glyphIndices_.find(character);
    if (found != glyphIndices_.end())
        return found->second;
    // The character map does not depend on the size, so no activate() is needed, but there must be
    // a face.
    unsigned index = FT_Get_Char_Index(face_->handle, character);
    glyphIndices_.emplace(character, index);
    return index;
}

float Font::advance(char32_t character) {
    if (face_ == nullptr)
        return kFallbackAdvance * size_;
    auto found = advances_.find(character);
    if (found != advances_.end())
        return found->second;
    float width = 0;
    activate();
    // The linear advance is unhinted, so widths add up the same at every position.
    if (FT_Load_Glyph(face_->handle, glyphIndex(character),
                      FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        // linearHoriAdvance is 16.16 fixed point: 786432 / 65536 is an advance of 12.
        width = static_cast<float>(face_->handle->glyph->linearHoriAdvance) / 65536.0f;
    }
    // A glyph that fails to load is stored with width 0, so it is not loaded again.
    advances_.emplace(character, width);
    return width;
}

Font::GlyphBitmap Font::renderGlyph(char32_t character) {
    GlyphBitmap glyph;
    if (face_ == nullptr)
        return glyph;
    activate();
    if (FT_Load_Glyph(face_->handle, glyphIndex(character), FT_LOAD_RENDER) != 0)
        return glyph;
    // The slot belongs to the shared face and the next glyph load overwrites it, hence the copy of
    // the pixels below.
    const FT_GlyphSlot slot = face_->handle->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        // Rows in the source are `pitch` bytes apart, which can be more than the width; the copy
        // takes `width` bytes of each, so `coverage` is packed without padding.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}

float Font::kerning(char32_t left, char32_t right) {
    if (face_ == nullptr || !FT_HAS_KERNING(face_->handle))
        return 0;
    FT_Vector delta{0, 0};
    activate();
    if (FT_Get_Kerning(face_->handle, glyphIndex(left), glyphIndex(right), FT_KERNING_UNFITTED,
                       &delta) != 0) {
        return 0;
    }
    // FT_KERNING_UNFITTED gives 26.6 fixed point scaled to the active size and not rounded to
    // whole pixels: -48 / 64 is -0.75.
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace eng
