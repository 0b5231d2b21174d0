// Sprite frames.
#include "engine/resources/SpriteFrame.h"

#include "engine/resources/Texture.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    SpriteFrame* frame = createAutoreleased<SpriteFrame>();
    if (frame != nullptr) {
        frame->texture_ = texture;
        // Balanced by the release in the destructor. A null texture is allowed and gives a frame
        // without one. The frame returned is autoreleased, so a caller keeping it must retain it.
        if (texture != nullptr)
            texture->retain();
        frame->rect_ = rect;
        frame->originalSize_ = rect.size;
    }
    return frame;
}

SpriteFrame::~SpriteFrame() {
    releaseIfSet(texture_);
}

}  // namespace eng
