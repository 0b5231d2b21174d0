// Queueing the frame's quads, hiding what later opaque copies cover, and sending the rest as
// triangles, copies and fills.
#include "engine/render/DrawBatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/AlphaMap.h"

namespace eng {
namespace render {
namespace {

// Fewer rows than this are not worth a copy of their own.
constexpr int kShortestBand = 8;
// Smaller copies blend whole: cutting them up costs more than the blending saved.
constexpr int kSmallestTiledArea = 128 * 128;

// Two absent clips are the same. Past the first test both are present or both absent, so looking
// at a alone is enough before reading b.
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// The columns the item's pixels land in: its target within its clip.
std::pair<int, int> columnsOf(const RectangleCopy& copy, const std::optional<SDL_Rect>& clip) {
    int left = copy.target.x, right = copy.target.x + copy.target.w;
    if (clip) {
        left = std::max(left, clip->x);
        right = std::min(right, clip->x + clip->w);
    }
    // The right end is exclusive, and lies at or before the left one when the clip misses the
    // target.
    return {left, right};
}

}  // namespace

// When the renderer cannot be queried it counts as not software, and every quad then goes out as
// triangles.
DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void DrawBatch::setTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
}

void DrawBatch::use(SDL_Texture* texture, const AlphaMap* alpha,
                    const std::optional<SDL_Rect>& clip) {
    // The size is asked for again only when the texture changes; it stays 0 by 0 for a null
    // texture, which stands for plain fills.
    if (texture != texture_) {
        texture_ = texture;
        textureWidth_ = textureHeight_ = 0;
        if (texture != nullptr)
            SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth_, &textureHeight_);
    }
    // Queued items keep these pointers and flush reads them, so the texture and its map must live
    // until then.
    alpha_ = alpha;
    clip_ = clip;
}

// Turns a quad into a rectangle item where the software renderer can copy or fill it, and into two
// triangles otherwise. Nothing is drawn before flush, and items stay in the order they were added,
// which is the order they are painted in.
void DrawBatch::addQuad(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                        const SDL_Vertex& br) {
    if (tl.color.a == 0 && bl.color.a == 0 && tr.color.a == 0 && br.color.a == 0)
        return;
    if (clip_ && (clip_->w <= 0 || clip_->h <= 0))
        return;
    RectangleCopy rectangle;
    if (software_ && asRectangleCopy(tl, bl, tr, br, textureWidth_, textureHeight_, rectangle)) {
        // Fills clip themselves; only scaled copies need trimming.
        if (rectangle.target.w > 0 && rectangle.target.h > 0 &&
            (texture_ == nullptr || trimToTarget(rectangle, targetWidth_, targetHeight_))) {
            Item item{texture_, alpha_, clip_, true, rectangle, 0, 0};
            items_.push_back(item);
        }
        // Also reached when nothing of the rectangle is left to draw, so that it does not come
        // back as triangles.
        return;
    }
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {tl, bl, tr, br});
    // Only the last item may be joined: adding to an earlier one would paint this quad beneath
    // whatever was queued in between.
    const bool joins = !items_.empty() && !items_.back().rectangle &&
                       items_.back().texture == texture_ && sameClip(items_.back().clip, clip_);
    if (!joins) {
        Item item{texture_, alpha_, clip_, false, {}, static_cast<int>(indices_.size()), 0};
        items_.push_back(item);
    }
    // The triangles are tl, bl, tr and tr, bl, br. Indices count from the start of the shared
    // vertex list: a quad whose first vertex is 4 adds 4, 5, 6, 6, 5, 7.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    items_.back().indexCount += 6;
}

// The opaque rows of a copy drawn one to one in height, or the whole of an opaque fill.
Cover DrawBatch::coverOf(const Item& item) const {
    const RectangleCopy& copy = item.copy;
    // An empty cover hides nothing. Triangles, tinted see-through copies and upside-down ones get
    // it, as their opaque rows are not worked out here.
    if (!item.rectangle || copy.colour.a != 255 || copy.mirroredY)
        return {};
    const std::pair<int, int> columns = columnsOf(copy, item.clip);
    int top = copy.target.y, bottom = copy.target.y + copy.target.h;
    if (item.texture != nullptr) {
        if (item.alpha == nullptr || copy.target.h != copy.source.h)
            return {};
        const std::pair<int, int> band = item.alpha->rows.longestBand(
            copy.source.x, copy.source.y, copy.source.x + copy.source.w,
            copy.source.y + copy.source.h);
        // Moves the band from picture rows to target rows, which works because the heights are
        // equal. With target.y 100 and source.y 20, the band 30 to 50 covers rows 110 to 130, the
        // end exclusive.
        top = copy.target.y + band.first - copy.source.y;
        bottom = copy.target.y + band.second - copy.source.y;
    }
    if (item.clip) {
        top = std::max(top, item.clip->y);
        bottom = std::min(bottom, item.clip->y + item.clip->h);
    }
    return {columns.first, columns.second, top, bottom};
}

void DrawBatch::flush() {
    // The covers are all made before anything is sent, since each rectangle is cut by those of
    // later items. There is one per item, empty ones included, so that both lists share their
    // indices.
    covers_.clear();
    for (const Item& item : items_)
        covers_.push_back(coverOf(item));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].rectangle)
            sendRectangle(items_[i], i);
        else
            sendTriangles(items_[i]);
    }
    items_.clear();
    vertices_.clear();
    indices_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The next flush then sets its first clip whatever was set on the renderer in between.
    clipApplied_ = false;
}

// Skips the call when the clip is already in force. The separate flag tells "no clip was applied"
// from "the clip is not known", which an absent appliedClip_ could not.
void DrawBatch::applyClip(const std::optional<SDL_Rect>& clip) {
    if (clipApplied_ && sameClip(clip, appliedClip_))
        return;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    appliedClip_ = clip;
    clipApplied_ = true;
}

void DrawBatch::sendTriangles(const Item& item) {
    applyClip(item.clip);
    if (item.texture != nullptr) {
        // The vertex colours tint; the texture's own modulation must not add to them.
        SDL_SetTextureBlendMode(item.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(item.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(item.texture, 255);
    }
    // All vertices are passed with each item because its indices count from the start of the list;
    // only the index range is the item's own.
    SDL_RenderGeometry(renderer_, item.texture, vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data() + item.firstIndex,
                       item.indexCount);
}

// Only the runs of rows that no later opaque copy hides; a copy scaled in height is drawn
// whole unless it is hidden whole.
void DrawBatch::sendRectangle(const Item& item, std::size_t index) {
    const RectangleCopy& copy = item.copy;
    const std::pair<int, int> columns = columnsOf(copy, item.clip);
    // Starting at index + 1 leaves out the item's own cover and those painted before it, which it
    // lies on top of.
    const std::vector<std::pair<int, int>> shown =
        uncoveredRows(columns.first, columns.second, copy.target.y, copy.target.y + copy.target.h,
                      covers_, index + 1);
    if (shown.empty())
        return;
    const bool oneToOne = item.texture == nullptr || copy.target.h == copy.source.h;
    const bool whole = shown.size() == 1 && shown.front().first == copy.target.y &&
                       shown.front().second == copy.target.y + copy.target.h;
    // Scaled and upside-down copies are not cut, since the shift below matches target rows to
    // source rows one to one and in the same direction.
    if (whole || !oneToOne || copy.mirroredY) {
        send(item, copy);
        return;
    }
    for (const auto& run : shown) {
        RectangleCopy piece = copy;
        piece.target.y = run.first;
        piece.target.h = run.second - run.first;
        if (item.texture != nullptr) {
            // The source moves down by as much as the target did: with target.y 100 and source.y
            // 20, a run from 110 to 130 reads 20 rows from 30.
            piece.source.y = copy.source.y + (run.first - copy.target.y);
            piece.source.h = piece.target.h;
        }
        send(item, piece);
    }
}

void DrawBatch::send(const Item& item, const RectangleCopy& rectangle) {
    applyClip(item.clip);
    const SDL_Color& colour = rectangle.colour;
    if (item.texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_,
                                   colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer_, &rectangle.target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureColorMod(item.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(item.texture, colour.a);
    // A wholly opaque picture can be copied even when mirrored. One with an opaque band is cut
    // into bands if it is not upside down, and the rest blends, which includes every colour with
    // alpha below 255.
    if (colour.a == 255 && item.alpha != nullptr && item.alpha->rows.isOpaque())
        copy(item.texture, rectangle, false);
    else if (colour.a == 255 && item.alpha != nullptr && !rectangle.mirroredY)
        copyInBands(item, rectangle);
    else
        blend(item, rectangle);
}

// The rows that let nothing through are copied; those above and below them blend.
void DrawBatch::copyInBands(const Item& item, const RectangleCopy& rectangle) {
    const SDL_Rect& source = rectangle.source;
    const std::pair<int, int> band =
        item.alpha->rows.longestBand(source.x, source.y, source.x + source.w, source.y + source.h);
    if (band.second - band.first < kShortestBand) {
        blend(item, rectangle);
        return;
    }
    const SDL_Rect& target = rectangle.target;
    const double perRow = static_cast<double>(target.h) / source.h;
    // Both neighbours of an edge get its place from this one function, so rounded pieces meet
    // without gap or overlap. At 1.5 target rows per source row, source row 3 lands at 4.5,
    // rounded to 5: the upper piece ends there and the lower one starts there.
    auto targetRow = [&](int row) {
        return target.y + static_cast<int>(std::lround((row - source.y) * perRow));
    };
    // Four edges make three parts: above the band, the band, below it. A band that touches the top
    // or bottom leaves an empty part, which the loop skips.
    const int rows[4] = {source.y, band.first, band.second, source.y + source.h};
    for (int part = 0; part < 3; ++part) {
        RectangleCopy piece = rectangle;
        piece.source.y = rows[part];
        piece.source.h = rows[part + 1] - rows[part];
        piece.target.y = targetRow(rows[part]);
        piece.target.h = targetRow(rows[part + 1]) - piece.target.y;
        if (piece.source.h <= 0 || piece.target.h <= 0)
            continue;
        if (part == 1)
            copy(item.texture, piece, false);
        else
            blend(item, piece);
    }
}

// Tile by tile across the picture: see-through runs of tiles are left out and, when the colour
// lets nothing through, opaque runs are copied; small or mirrored copies blend whole.
void DrawBatch::blend(const Item& item, const RectangleCopy& rectangle) {
    const SDL_Rect& source = rectangle.source;
    if (item.alpha == nullptr || rectangle.mirroredX || rectangle.mirroredY ||
        source.w * source.h < kSmallestTiledArea) {
        copy(item.texture, rectangle, true);
        return;
    }
    const AlphaTiles& tiles = item.alpha->tiles;
    const SDL_Rect& target = rectangle.target;
    const double perColumn = static_cast<double>(target.w) / source.w;
    const double perRow = static_cast<double>(target.h) / source.h;
    auto targetX = [&](int x) {
        return target.x + static_cast<int>(std::lround((x - source.x) * perColumn));
    };
    auto targetY = [&](int y) {
        return target.y + static_cast<int>(std::lround((y - source.y) * perRow));
    };
    const bool copiesOpaque = rectangle.colour.a == 255;
    // A see-through colour makes opaque tiles blend as well. Calling them Mixed also lets them
    // join their Mixed neighbours in one run.
    auto kindOf = [&](int column, int row) {
        const AlphaTiles::Kind kind = tiles.at(column, row);
        return kind == AlphaTiles::Kind::Opaque && !copiesOpaque ? AlphaTiles::Kind::Mixed : kind;
    };
    const int side = AlphaTiles::kSide;
    // The last column is inclusive, hence the - 1: a source from x 40 with width 60 ends at texel
    // 99 and spans columns 1 to 3.
    const int firstColumn = source.x / side, lastColumn = (source.x + source.w - 1) / side;
    for (int row = source.y / side; row <= (source.y + source.h - 1) / side; ++row) {
        const int top = std::max(source.y, row * side);
        const int bottom = std::min(source.y + source.h, (row + 1) * side);
        int runStart = firstColumn;
        // Goes one past the last column to close the final run. For Clear, Clear, Opaque in
        // columns 1 to 3, column 3 ends the clear run, which is left out, and column 4 ends the
        // opaque one, which is copied.
        for (int column = firstColumn + 1; column <= lastColumn + 1; ++column) {
            const AlphaTiles::Kind kind = kindOf(runStart, row);
            if (column <= lastColumn && kindOf(column, row) == kind)
                continue;
            // The outer tiles may reach past the source rectangle, so the run is cut back to it.
            const int left = std::max(source.x, runStart * side);
            const int right = std::min(source.x + source.w, column * side);
            runStart = column;
            if (kind == AlphaTiles::Kind::Clear)
                continue;
            RectangleCopy piece = rectangle;
            piece.source = {left, top, right - left, bottom - top};
            piece.target = {targetX(left), targetY(top), targetX(right) - targetX(left),
                            targetY(bottom) - targetY(top)};
            // When the picture is drawn smaller, a thin piece can round to no pixels at all.
            if (piece.target.w > 0 && piece.target.h > 0)
                copy(item.texture, piece, kind == AlphaTiles::Kind::Mixed);
        }
    }
}

void DrawBatch::copy(SDL_Texture* texture, const RectangleCopy& rectangle, bool blend) {
    // Set for each copy, because pieces of one texture switch between blending and plain copying.
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (!rectangle.mirroredX && !rectangle.mirroredY) {
        SDL_RenderCopy(renderer_, texture, &rectangle.source, &rectangle.target);
        return;
    }
    const int flip = (rectangle.mirroredX ? SDL_FLIP_HORIZONTAL : 0) |
                     (rectangle.mirroredY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer_, texture, &rectangle.source, &rectangle.target, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

}  // namespace render
}  // namespace eng
