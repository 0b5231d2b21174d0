// Sprites: texture, rectangle, frame and quad.
#include "engine/scene/Sprite.h"

#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"

namespace eng {

// Builds sprites and keeps the four-corner quad in step with the texture, rectangle and content
// size. The factories start from an empty sprite and fill it through the setters, which finish in
// resetQuad(). That method takes corner positions from the content size and texture coordinates
// from the rectangle in pixels. The sprite retains the texture and frame it holds and releases
// them when they are replaced or when it is destroyed.
Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    Texture* texture = TextureCache::instance().addImage(filename);
    return texture != nullptr ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    return frame != nullptr ? createWithSpriteFrame(frame) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = create();
    if (sprite != nullptr) {
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite != nullptr)
        sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    resetQuad();
    return Node::init();
}

Sprite::~Sprite() {
    releaseIfSet(frame_);
    releaseIfSet(texture_);
}

// Setting the texture already held returns before the reset, so corners moved by setQuad() stay.
// The rectangle is left alone, so callers that switch pictures set it afterwards.
void Sprite::setTexture(Texture* texture) {
    if (texture == texture_)
        return;
    if (texture != nullptr)
        texture->retain();
    releaseIfSet(texture_);
    texture_ = texture;
    resetQuad();
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    resetQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == frame_)
        return;
    if (frame != nullptr)
        frame->retain();
    releaseIfSet(frame_);
    frame_ = frame;
    // A null frame only lets go of the old one; texture, rectangle and size stay as they were.
    if (frame == nullptr)
        return;
    setTexture(frame->getTexture());
    rect_ = frame->getRect();
    setContentSize(frame->getOriginalSize());
    // setTexture() above either worked with the old rectangle or returned early because both
    // frames share a texture, so the quad is built again here.
    resetQuad();
}

void Sprite::resetQuad() {
    const Size& size = getContentSize();
    quad_.bl.position = Vec2(0, 0);
    quad_.br.position = Vec2(size.width, 0);
    quad_.tl.position = Vec2(0, size.height);
    quad_.tr.position = Vec2(size.width, size.height);
    float left = 0, right = 1, top = 0, bottom = 1;
    // Without a texture that has pixels the coordinates stay 0 to 1, which also avoids dividing by
    // zero. With one 256 pixels wide, a rectangle from x 64 to 96 gives left 0.25 and right 0.375.
    if (texture_ != nullptr && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        float w = static_cast<float>(texture_->getPixelsWide());
        float h = static_cast<float>(texture_->getPixelsHigh());
        left = rect_.minX() / w;
        right = rect_.maxX() / w;
        top = rect_.minY() / h;
        bottom = rect_.maxY() / h;
    }
    quad_.tl.texCoords = Vec2(left, top);
    quad_.bl.texCoords = Vec2(left, bottom);
    quad_.tr.texCoords = Vec2(right, top);
    quad_.br.texCoords = Vec2(right, bottom);
    onDisplayedColourChanged();
}

// Writes one colour to all four corners, so corner colours given through setQuad() last only until
// the next colour change or quad reset.
void Sprite::onDisplayedColourChanged() {
    Rgba colour(getDisplayedColor(), getDisplayedOpacity());
    quad_.tl.colour = quad_.bl.colour = quad_.tr.colour = quad_.br.colour = colour;
}

}  // namespace eng
