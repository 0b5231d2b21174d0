// The base of the UI widgets: enabled, bright and touch-enabled flags and the touch handling.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class Event;
class TouchOneByOneListener;

namespace ui {

// A widget registers, when made, a one-by-one touch listener with its own scene-graph priority
// that swallows the touches it takes; pausing the listeners of a subtree (a modal dialog)
// therefore silences it. It takes a touch that begins inside its content rectangle while it and
// all its ancestors are visible and it is enabled and touch-enabled. While that touch is down
// the widget is highlighted as long as the finger stays inside it. The touch ends as "ended"
// when it is released inside, otherwise as "cancelled". While a widget is disabled or takes no
// touches it reports nothing, also about a touch that was already down.
//
// A widget inside another widget (a button in a scroll view) shows its touches to that parent
// first, which may take the touch over; the child then reports "cancelled" once and nothing
// more for that touch.
class Widget : public Node {
  public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchEventCallback = std::function<void(Object* sender, TouchEventType type)>;

    bool init() override;
    ~Widget() override;

    // A disabled widget takes no touches and shows its disabled look; see also setBright.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget that is not bright shows its disabled look (it may still take touches).
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isHighlighted() const { return highlighted_; }

    // The single listener of the touch events; a new one replaces the last. The sender is the
    // widget. The listener may remove (and so destroy) the widget.
    void addTouchEventListener(TouchEventCallback callback) { callback_ = std::move(callback); }

    // Whether a point in scene coordinates lies inside the widget's content rectangle.
    bool hitTest(const Vec2& scenePoint) const;

    // A child widget shows its touches here before it acts on them; a widget that takes a
    // child's touch over calls `child->cancelTouch()`. By default the event goes on to the
    // next widget up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* child, Touch* touch);
    // Ends the touch the widget is following as "cancelled"; nothing when there is none.
    void cancelTouch();

  protected:
    // Whether its touch listener hears touches (a modal dialog pauses it).
    bool isListening() const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The look follows the flags; buttons show their pictures here.
    virtual void onLookChanged() {}

  private:
    // Whether the widget can take a new touch now.
    bool canTakeTouch(const Touch* touch) const;
    bool isVisibleWithAncestors() const;
    Widget* parentWidget() const;
    void showToParent(TouchEventType type, Touch* touch);
    // Stops reporting on the touch: unhighlights and reports `type` unless silenced.
    void finishTouch(TouchEventType type);
    // Calls the listener unless the widget is disabled or takes no touches.
    void reportTouch(TouchEventType type);
    void setHighlighted(bool highlighted);

    TouchOneByOneListener* listener_ = nullptr;  // retained
    TouchEventCallback callback_;
    Touch* touch_ = nullptr;  // the touch being followed, not retained
    bool reporting_ = false;  // false once a parent took the touch over
    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
};

}  // namespace ui
}  // namespace eng
