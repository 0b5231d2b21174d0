// Shelf packing of glyph bitmaps into atlas pages.
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/resources/Font.h"
#include "engine/scene/Label.h"

namespace eng {
namespace render {
namespace {

// Turns a character in a sized font into a patch of a texture page and remembers the result. A
// caller first gets a font from fontAt(), then asks glyph() for a character; on a miss glyph()
// renders the bitmap, place() reserves room on the newest page, and the pixels are uploaded there.
// Blanks and failures are remembered too, as entries without a page. Glyph entries hold raw
// pointers to page textures, so trim() empties both together, and glyphs fetched before it must
// not be used afterwards.
constexpr int kGap = 1;  // between glyphs, so filtering never reaches a neighbour

}  // namespace

struct GlyphAtlas::Page {
    SDL_Texture* texture = nullptr;
    int shelfY = 0;       // top of the shelf being filled
    int shelfHeight = 0;  // its tallest glyph so far
    int cursorX = 0;
    ~Page() {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
};

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

// Defined here because destroying pages_ needs the full Page type, which the header leaves
// incomplete.
GlyphAtlas::~GlyphAtlas() = default;

Font* GlyphAtlas::fontAt(const Label& label, int pixelSize) {
    const Font* design = label.getFont().get();
    if (design == nullptr || design->isFallback() || pixelSize <= 0)
        return nullptr;
    const auto key = std::make_pair(design, pixelSize);
    auto found = sizedFonts_.find(key);
    if (found == sizedFonts_.end()) {
        std::shared_ptr<Font> sized =
            Font::get(label.getSystemFontName(), static_cast<float>(pixelSize));
        // A null or fallback result is stored as well, so a failed lookup is not repeated; the
        // check below turns it into null each time.
        found = sizedFonts_.emplace(key, std::move(sized)).first;
    }
    Font* font = found->second.get();
    return font != nullptr && !font->isFallback() ? font : nullptr;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(Font& font, char32_t character) {
    const auto key = std::make_pair(static_cast<const Font*>(&font), character);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end())
        return found->second.page != nullptr ? &found->second : nullptr;

    Font::GlyphBitmap bitmap = font.renderGlyph(character);
    Glyph glyph;
    Page* page = nullptr;
    int x = 0, y = 0;
    // place() comes last in the condition, so a blank bitmap takes up no room.
    if (bitmap.width > 0 && bitmap.height > 0 && place(bitmap.width, bitmap.height, page, x, y)) {
        std::vector<std::uint32_t> argb(bitmap.coverage.size());
        // Coverage goes into the top byte, alpha in ARGB8888, over white: coverage 128 becomes
        // 0x80FFFFFF.
        for (std::size_t i = 0; i < argb.size(); ++i)
            argb[i] = (std::uint32_t{bitmap.coverage[i]} << 24) | 0x00FFFFFFu;
        const SDL_Rect area{x, y, bitmap.width, bitmap.height};
        if (SDL_UpdateTexture(page->texture, &area, argb.data(), bitmap.width * 4) == 0) {
            const float side = kPageSide;
            glyph = {page->texture,
                     static_cast<float>(x) / side,
                     static_cast<float>(y) / side,
                     static_cast<float>(x + bitmap.width) / side,
                     static_cast<float>(y + bitmap.height) / side,
                     bitmap.width,
                     bitmap.height,
                     bitmap.left,
                     bitmap.top};
        }
    }
    // Map entries stay put while others are added, so the returned pointer holds until trim().
    found = glyphs_.emplace(key, glyph).first;
    return found->second.page != nullptr ? &found->second : nullptr;
}

bool GlyphAtlas::place(int width, int height, Page*& page, int& x, int& y) {
    // Refused before the loop, which would otherwise add a page that still could not hold the
    // glyph; with the gap, 1023 pixels is the longest side that fits.
    if (width + kGap > kPageSide || height + kGap > kPageSide)
        return false;
    // The first pass tries the newest page and, if that is full or there is none, adds one; the
    // second pass places the glyph there. Earlier pages are not searched again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& last = *pages_.back();
            if (last.cursorX + width + kGap > kPageSide) {  // a new shelf
                // With cursorX at 1000, a glyph 30 wide needs 1031 of 1024 pixels; if the shelf
                // began at 0 and is 20 high, the next begins at 21.
                last.shelfY += last.shelfHeight + kGap;
                last.shelfHeight = 0;
                last.cursorX = 0;
            }
            if (last.shelfY + height + kGap <= kPageSide) {
                page = &last;
                x = last.cursorX;
                y = last.shelfY;
                last.cursorX += width + kGap;
                last.shelfHeight = std::max(last.shelfHeight, height);
                return true;
            }
        }
        auto fresh = std::make_unique<Page>();
        fresh->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
        // Clear, so that filtering at a glyph's edge reads transparent pixels.
        const std::vector<std::uint32_t> blank(std::size_t{kPageSide} * kPageSide, 0);
        if (fresh->texture == nullptr ||
            SDL_UpdateTexture(fresh->texture, nullptr, blank.data(), kPageSide * 4) != 0)
            return false;
        SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
        pages_.push_back(std::move(fresh));
    }
    return false;
}

void GlyphAtlas::trim() {
    if (pages_.size() < kPageLimit)
        return;
    glyphs_.clear();
    pages_.clear();
}

}  // namespace render
}  // namespace eng
