// A node that draws a rectangle of a texture as a quad of four corners.
#pragma once

#include <string>

#include "engine/base/Colour.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;
class Texture;

struct QuadVertex {
    Vec2 position;  // in the sprite's own coordinates
    float z = 0;
    Rgba colour;
    Vec2 texCoords;  // 0 to 1 across the texture, v downward
};

// The corners in the order top-left, bottom-left, top-right, bottom-right.
struct Quad {
    QuadVertex tl, bl, tr, br;
};

// Its content size is the size of the rectangle (or sprite frame) it shows. Setting a texture,
// rectangle or frame resets the quad to the plain content rectangle; setQuad() may then move the
// corners freely (custom actions fake perspective with it).
class Sprite : public Node {
  public:
    // An empty sprite: no texture, size 0 (frame animations fill it).
    static Sprite* create();
    // A sprite showing the whole picture, from the texture cache; null when the picture cannot
    // be had (the cache logs one line).
    static Sprite* create(const std::string& filename);
    // A sprite showing the frame of that name from the sprite-frame cache; null when there is
    // none (the cache logs one line).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    ~Sprite() override;

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }

    const Quad& getQuad() const { return quad_; }
    void setQuad(const Quad& quad) { quad_ = quad; }

  protected:
    void onDisplayedColourChanged() override;

  private:
    void resetQuad();

    Texture* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    Quad quad_;
};

}  // namespace eng
