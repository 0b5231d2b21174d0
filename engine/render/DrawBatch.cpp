// Sending quads as triangles, or as rectangle copies and fills where the software renderer
// gains from it.
#include "engine/render/DrawBatch.h"

#include <cmath>
#include <utility>

#include "engine/render/OpaqueRows.h"
#include "engine/render/RectangleCopy.h"

namespace eng {
namespace render {
namespace {

// Fewer rows than this are not worth a copy of their own.
constexpr int kShortestBand = 8;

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

void DrawBatch::setTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
}

void DrawBatch::use(SDL_Texture* texture, const OpaqueRows* rows,
                    const std::optional<SDL_Rect>& clip) {
    if (texture == texture_ && sameClip(clip, clip_))
        return;
    flush();
    texture_ = texture;
    rows_ = rows;
    textureWidth_ = textureHeight_ = 0;
    if (texture != nullptr)
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth_, &textureHeight_);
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
    RectangleCopy rectangle;
    if (software_ && asRectangleCopy(tl, bl, tr, br, textureWidth_, textureHeight_, rectangle)) {
        // Fills clip themselves; only scaled copies need trimming.
        if (rectangle.target.w > 0 && rectangle.target.h > 0 &&
            (texture_ == nullptr || trimToTarget(rectangle, targetWidth_, targetHeight_)))
            send(rectangle);
        return;
    }
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {tl, bl, tr, br});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void DrawBatch::send(const RectangleCopy& rectangle) {
    flush();
    applyClip();
    const SDL_Color& colour = rectangle.colour;
    if (texture_ == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer_, &rectangle.target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureColorMod(texture_, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture_, colour.a);
    if (colour.a == 255 && rows_ != nullptr && rows_->isOpaque())
        copy(rectangle, false);
    else if (colour.a == 255 && rows_ != nullptr && !rectangle.mirroredY)
        copyInBands(rectangle);
    else
        copy(rectangle, true);
}

// The rows that let nothing through are copied; those above and below them blend.
void DrawBatch::copyInBands(const RectangleCopy& rectangle) {
    const SDL_Rect& source = rectangle.source;
    const std::pair<int, int> band =
        rows_->longestBand(source.x, source.y, source.x + source.w, source.y + source.h);
    if (band.second - band.first < kShortestBand) {
        copy(rectangle, true);
        return;
    }
    const SDL_Rect& target = rectangle.target;
    const double perRow = static_cast<double>(target.h) / source.h;
    auto targetRow = [&](int row) {
        return target.y + static_cast<int>(std::lround((row - source.y) * perRow));
    };
    const int rows[4] = {source.y, band.first, band.second, source.y + source.h};
    for (int part = 0; part < 3; ++part) {
        RectangleCopy piece = rectangle;
        piece.source.y = rows[part];
        piece.source.h = rows[part + 1] - rows[part];
        piece.target.y = targetRow(rows[part]);
        piece.target.h = targetRow(rows[part + 1]) - piece.target.y;
        if (piece.source.h > 0 && piece.target.h > 0)
            copy(piece, part != 1);
    }
}

void DrawBatch::copy(const RectangleCopy& rectangle, bool blend) {
    SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!rectangle.mirroredX && !rectangle.mirroredY) {
        SDL_RenderCopy(renderer_, texture_, &rectangle.source, &rectangle.target);
        return;
    }
    const int flip = (rectangle.mirroredX ? SDL_FLIP_HORIZONTAL : 0) |
                     (rectangle.mirroredY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, texture_, &rectangle.source, &rectangle.target, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

void DrawBatch::flush() {
    if (indices_.empty())
        return;
    applyClip();
    if (texture_ != nullptr) {
        // The vertex colours tint; the texture's own modulation must not add to them.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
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
