// A picture cut into nine slices so that it stretches without stretching its borders.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

class SpriteFrame;
class Texture;

// The cap insets name the rectangle of the picture that stretches, in the picture's pixels
// from its top-left corner (x to the right, y downward); the borders around it (the caps) keep
// their size. A rectangle whose width (height) is 0 leaves that direction unsliced: the whole
// picture stretches across it. When the content size is smaller than two caps together, the
// caps shrink in proportion and the middle has no size.
//
// The content size starts as the picture's size. Nothing is drawn here; the nine quads are kept
// up to date for the renderer (and for tests). The anchor point is (0.5, 0.5).
class NineSliceSprite : public Node {
  public:
    // A picture from the texture cache; without one (one log line from the cache) the sprite
    // is empty and has no size.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool init() override;
    ~NineSliceSprite() override;

    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The size of the whole picture, unstretched.
    const Size& getOriginalSize() const { return pictureRect_.size; }
    Texture* getTexture() const { return texture_; }

    // The slices in reading order: the top row from left to right, then the middle row, then
    // the bottom row. Positions are in the sprite's own coordinates.
    const std::array<Quad, 9>& getQuads() const { return quads_; }

  protected:
    void onDisplayedColourChanged() override;

  private:
    void setPicture(Texture* texture, const Rect& rect);
    void updateQuads();

    Texture* texture_ = nullptr;
    Rect pictureRect_;  // in the texture's pixels, y downward
    Rect capInsets_;
    std::array<Quad, 9> quads_{};
};

}  // namespace eng
