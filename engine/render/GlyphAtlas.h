// Glyph pictures of the labels' fonts, packed into a few renderer textures.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Font;
class Label;

namespace render {

// Glyphs are drawn white with their coverage as alpha, so a vertex colour tints them; each is
// drawn once per font and size and then kept. Pages fill shelf by shelf; a frame that needs more
// gets more, and trim(), between frames, starts afresh once kPageLimit pages are reached. Main
// thread only (fonts are).
class GlyphAtlas {
  public:
    static constexpr int kPageSide = 1024;
    static constexpr std::size_t kPageLimit = 8;

    struct Glyph {
        SDL_Texture* page = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // 0 to 1 across the page, v downward
        int width = 0, height = 0;             // in pixels of the font's size
        int left = 0, top = 0;                 // from the pen on the baseline, y up
    };

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The label's font at `pixelSize`: the font whose glyphs are drawn for it; null when the
    // label has no real font.
    Font* fontAt(const Label& label, int pixelSize);
    // The glyph of `character` in `font`; null for blanks and characters the font lacks.
    const Glyph* glyph(Font& font, char32_t character);

    // Drops every glyph when the pages have reached the limit; never while a frame is drawn,
    // since glyphs handed out for it point into the pages.
    void trim();
    std::size_t pageCount() const { return pages_.size(); }

  private:
    struct Page;
    bool place(int width, int height, Page*& page, int& x, int& y);

    SDL_Renderer* renderer_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::pair<const Font*, char32_t>, Glyph> glyphs_;  // a blank has no page
    std::map<std::pair<const Font*, int>, std::shared_ptr<Font>> sizedFonts_;
};

}  // namespace render
}  // namespace eng
