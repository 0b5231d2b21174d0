// A named rectangle of a texture that a sprite can show.
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Rect.h"

namespace eng {

class Texture;

class SpriteFrame : public Object {
  public:
    // `rect` is in the texture's pixels; the frame keeps the texture alive.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    bool init() { return true; }
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    // The size a sprite showing the frame takes.
    const Size& getOriginalSize() const { return originalSize_; }

  private:
    Texture* texture_ = nullptr;
    Rect rect_;
    Size originalSize_;
};

}  // namespace eng
