// Window-sized containers of a screen's content, with touch handlers to override.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Event;
class Touch;

// A layer is placed by its lower-left corner whatever its anchor, which stays at the centre for
// scaling and rotation. Its touch handlers do nothing until a subclass overrides them and a
// listener is registered that calls them.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool isSwallowsTouches() const { return swallowsTouches_; }

  private:
    bool swallowsTouches_ = false;
};

// A layer filled with one colour; window-sized unless given a size.
class ColorLayer : public Layer {
  public:
    static ColorLayer* create();
    static ColorLayer* create(const Rgba& colour);
    static ColorLayer* create(const Rgba& colour, float width, float height);
    bool initWithColor(const Rgba& colour, float width, float height);
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
};

}  // namespace eng
