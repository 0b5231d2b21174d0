// Slicing a picture into nine quads for a stretched size.
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace eng {
namespace {

// Three lengths along one axis: first cap, middle, last cap.
struct Span {
    float first = 0;
    float middle = 0;
    float last = 0;
};

// The picture's slices along one axis, from where the stretched part starts and how long it is.
Span pictureSpan(float stretchStart, float stretchLength, float total) {
    // Without a stretch length the whole picture becomes the middle, so there are no caps to
    // preserve on this axis.
    if (stretchLength <= 0)
        return {0, total, 0};
    // Clamping keeps the three lengths inside the picture and adding up to total. For a total of
    // 30, start 10 and length 10 give 10, 10, 10; start 25 and length 10 give 25, 5, 0.
    float first = std::clamp(stretchStart, 0.0f, total);
    float middle = std::clamp(stretchLength, 0.0f, total - first);
    return {first, middle, total - first - middle};
}

// The same slices laid over a target length: the caps keep their length while they fit.
Span stretchedSpan(const Span& picture, float target) {
    float caps = picture.first + picture.last;
    // Caps of 10 and 10 over a target of 50 leave a middle of 30; over a target of 10 they are
    // halved to 5 and 5 with no middle. The inner test avoids dividing by zero when there are no
    // caps and the target is negative.
    if (caps > target) {
        float shrink = caps > 0 ? target / caps : 0;
        return {picture.first * shrink, 0, picture.last * shrink};
    }
    return {picture.first, target - caps, picture.last};
}

}  // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    NineSliceSprite* sprite = createAutoreleased<NineSliceSprite>();
    if (sprite != nullptr) {
        Texture* texture = TextureCache::instance().addImage(file);
        // The insets go in before setPicture, which already cuts the quads by way of
        // setContentSize.
        sprite->capInsets_ = capInsets;
        sprite->setPicture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
    }
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    NineSliceSprite* sprite = createAutoreleased<NineSliceSprite>();
    // A null frame yields a sprite with no picture, and the insets passed in are not stored.
    if (sprite != nullptr && frame != nullptr) {
        sprite->capInsets_ = capInsets;
        sprite->setPicture(frame->getTexture(), frame->getRect());
    }
    return sprite;
}

bool NineSliceSprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Node::init();
}

NineSliceSprite::~NineSliceSprite() {
    // Gives back the reference that setPicture took.
    releaseIfSet(texture_);
}

void NineSliceSprite::setPicture(Texture* texture, const Rect& rect) {
    // Retaining the new texture before releasing the old one keeps it alive when both are the same
    // object and this sprite holds the last reference.
    if (texture != nullptr)
        texture->retain();
    releaseIfSet(texture_);
    texture_ = texture;
    // Must be set before the content size, since updateQuads reads it. Setting a picture also
    // drops any stretched size in favour of the picture's own.
    pictureRect_ = rect;
    setContentSize(rect.size);
}

void NineSliceSprite::setContentSize(const Size& size) {
    // The base class stores the size first, because updateQuads reads it back through
    // getContentSize.
    Node::setContentSize(size);
    updateQuads();
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    updateQuads();
}

// Cuts the picture and the content size into matching spans on each axis, turns both into four
// edges, and pairs screen edges with picture edges to fill the quads. It runs again whenever the
// picture, size or insets change.
void NineSliceSprite::updateQuads() {
    const Size& picture = pictureRect_.size;
    const Size& size = getContentSize();
    const Span across = pictureSpan(capInsets_.minX(), capInsets_.size.width, picture.width);
    const Span down = pictureSpan(capInsets_.minY(), capInsets_.size.height, picture.height);
    const Span wide = stretchedSpan(across, size.width);
    const Span tall = stretchedSpan(down, size.height);

    // Edges of the columns (left to right) and rows (top to bottom), on screen and in the
    // picture; screen rows run downward from the top of the content.
    const float screenX[4] = {0, wide.first, wide.first + wide.middle, size.width};
    const float screenY[4] = {size.height, size.height - tall.first,
                              size.height - tall.first - tall.middle, 0};
    const float pictureX[4] = {0, across.first, across.first + across.middle, picture.width};
    const float pictureY[4] = {0, down.first, down.first + down.middle, picture.height};

    // Texture coordinates are fractions of the whole texture, not of the picture's rectangle.
    // Without a usable texture size the picture's own size stands in, held to at least 1 so the
    // division stays valid.
    const float textureWide = texture_ && texture_->getPixelsWide() > 0
                                  ? static_cast<float>(texture_->getPixelsWide())
                                  : std::max(picture.width, 1.0f);
    const float textureHigh = texture_ && texture_->getPixelsHigh() > 0
                                  ? static_cast<float>(texture_->getPixelsHigh())
                                  : std::max(picture.height, 1.0f);
    // The rectangle's offset matters for a frame inside a larger texture: at x 64 in a texture 256
    // wide, an edge 10 pixels into the picture gets u = 74 / 256, about 0.29.
    auto u = [&](int column) { return (pictureRect_.minX() + pictureX[column]) / textureWide; };
    auto v = [&](int row) { return (pictureRect_.minY() + pictureY[row]) / textureHigh; };

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row-major index: the right slice of the middle row is 1 * 3 + 2 = 5.
            Quad& quad = quads_[static_cast<std::size_t>(row * 3 + column)];
            quad.tl.position = Vec2(screenX[column], screenY[row]);
            // Neighbouring quads take their shared edge from the same array entry, so no gap can
            // open between slices.
            quad.tr.position = Vec2(screenX[column + 1], screenY[row]);
            quad.bl.position = Vec2(screenX[column], screenY[row + 1]);
            quad.br.position = Vec2(screenX[column + 1], screenY[row + 1]);
            quad.tl.texCoords = Vec2(u(column), v(row));
            quad.tr.texCoords = Vec2(u(column + 1), v(row));
            quad.bl.texCoords = Vec2(u(column), v(row + 1));
            quad.br.texCoords = Vec2(u(column + 1), v(row + 1));
        }
    }
    // The loop fills only positions and texture coordinates; this call gives the corners their
    // colour.
    onDisplayedColourChanged();
}

// Rewrites colour alone, so a fade or tint leaves the geometry as it is. All four corners get the
// same value, which keeps each slice evenly tinted.
void NineSliceSprite::onDisplayedColourChanged() {
    const Rgba colour(getDisplayedColor(), getDisplayedOpacity());
    for (Quad& quad : quads_)
        quad.tl.colour = quad.bl.colour = quad.tr.colour = quad.br.colour = colour;
}

}  // namespace eng
