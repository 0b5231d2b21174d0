// Sending quads as triangles, or as rectangle copies and fills where the software renderer
// gains from it.
#include "engine/render/DrawBatch.h"

#include <cmath>

namespace eng {
namespace render {
namespace {

constexpr float kEpsilon = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texel edge: u * side close to a whole number.
bool wholeTexel(float coordinate, int side, int& texel) {
    const float at = coordinate * static_cast<float>(side);
    texel = static_cast<int>(std::lround(at));
    return std::fabs(at - static_cast<float>(texel)) < 0.01f;
}

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void DrawBatch::use(SDL_Texture* texture, const std::optional<SDL_Rect>& clip) {
    if (texture == texture_ && sameClip(clip, clip_))
        return;
    flush();
    texture_ = texture;
    if (!sameClip(clip, clip_)) {
        clip_ = clip;
        clipApplied_ = false;
    }
}

void DrawBatch::applyClip() {
    if (clipApplied_)
        return;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
    clipApplied_ = true;
}

void DrawBatch::addQuad(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                        const SDL_Vertex& br) {
    if (tl.color.a == 0 && bl.color.a == 0 && tr.color.a == 0 && br.color.a == 0)
        return;
    if (software_ && sendAsRectangle(tl, bl, tr, br))
        return;
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {tl, bl, tr, br});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

bool DrawBatch::sendAsRectangle(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                                const SDL_Vertex& br) {
    const bool upright = near(tl.position.x, bl.position.x) && near(tr.position.x, br.position.x) &&
                         near(tl.position.y, tr.position.y) && near(bl.position.y, br.position.y);
    if (!upright || !sameColour(tl.color, bl.color) || !sameColour(tl.color, tr.color) ||
        !sameColour(tl.color, br.color))
        return false;
    const SDL_Color colour = tl.color;
    const float left = std::fmin(tl.position.x, tr.position.x);
    const float right = std::fmax(tl.position.x, tr.position.x);
    const float top = std::fmin(tl.position.y, bl.position.y);
    const float bottom = std::fmax(tl.position.y, bl.position.y);
    // Whole pixels, as the triangles would cover them.
    const SDL_Rect target{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                          static_cast<int>(std::lround(right) - std::lround(left)),
                          static_cast<int>(std::lround(bottom) - std::lround(top))};
    if (target.w <= 0 || target.h <= 0)
        return true;  // covers no pixel centre
    if (texture_ == nullptr) {
        flush();
        applyClip();
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer_, &target);
        return true;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!near(tl.tex_coord.x, bl.tex_coord.x) || !near(tr.tex_coord.x, br.tex_coord.x) ||
        !near(tl.tex_coord.y, tr.tex_coord.y) || !near(bl.tex_coord.y, br.tex_coord.y) ||
        !wholeTexel(tl.tex_coord.x, width, u0) || !wholeTexel(tr.tex_coord.x, width, u1) ||
        !wholeTexel(tl.tex_coord.y, height, v0) || !wholeTexel(bl.tex_coord.y, height, v1))
        return false;
    // A picture mirrored on screen or in the texture rectangle is a flip.
    const bool mirroredX = (tr.position.x < tl.position.x) != (u1 < u0);
    const bool mirroredY = (bl.position.y < tl.position.y) != (v1 < v0);
    const SDL_Rect source{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    if (source.w == 0 || source.h == 0)
        return true;
    flush();
    applyClip();
    SDL_SetTextureColorMod(texture_, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture_, colour.a);
    const int flip = (mirroredX ? SDL_FLIP_HORIZONTAL : 0) | (mirroredY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, texture_, &source, &target, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    return true;
}

void DrawBatch::flush() {
    if (indices_.empty())
        return;
    applyClip();
    if (texture_ != nullptr) {
        // The vertex colours tint; the texture's own modulation must not add to them.
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace render
}  // namespace eng
