// Glyph metrics of one font file at one size, read with FreeType and cached.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A font answers how wide text is: advances, kerning and the line metrics, in design units (one
// unit per pixel at the font's size). Fonts are shared: `Font::get` hands out the cached font of
// a file and size, and the fonts of one file share one opened face, each with a size of its own.
// Main thread only (FreeType is not thread-safe and is used on that thread).
//
// When the file cannot be found or opened, `get` logs one line and returns a fallback font whose
// metrics are estimated from the size alone, so that text still takes room.
class Font {
  public:
    // `fontFile` is a name found through the resource search paths, or an absolute path; ""
    // asks for the fallback estimate without a log line.
    static std::shared_ptr<Font> get(const std::string& fontFile, float size);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool isFallback() const { return face_ == nullptr; }
    // Distance from one baseline to the next.
    float getLineHeight() const { return lineHeight_; }
    // Height above the baseline.
    float getAscender() const { return ascender_; }

    // The horizontal advance of one character, and the kerning adjustment to add between two
    // neighbouring characters (usually 0 or negative).
    float advance(char32_t character);
    float kerning(char32_t left, char32_t right);

    // A glyph drawn at the font's size as 8-bit coverage, rows from the top. `left` and `top`
    // place its top-left corner from the pen on the baseline (x right, y up), in units of this
    // size. Empty (0 x 0) for a blank, a character the font lacks, a failure and the fallback.
    struct GlyphBitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<std::uint8_t> coverage;
    };
    GlyphBitmap renderGlyph(char32_t character);

  private:
    struct Library;
    struct Face;
    struct FaceSize;
    Font(float size, std::shared_ptr<Face> face, std::unique_ptr<FaceSize> faceSize);
    static std::shared_ptr<Font> fallback(float size);
    // The face of the file, opened on first use and kept; null (with the FreeType error) when it
    // cannot be opened.
    static std::shared_ptr<Face> openFace(const std::string& path, int& error);
    // Makes this font's size the face's current one; FreeType's glyph calls use that one.
    void activate() const;
    unsigned glyphIndex(char32_t character);

    float size_;
    std::shared_ptr<Face> face_;          // null for the fallback; outlives faceSize_
    std::unique_ptr<FaceSize> faceSize_;  // this font's size of the face
    float lineHeight_ = 0;
    float ascender_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<char32_t, unsigned> glyphIndices_;
};

}  // namespace eng
