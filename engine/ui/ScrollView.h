// A vertical scroll view: a window (its content size) onto a taller inner container.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class ColorLayer;
class Sprite;

namespace ui {

// Children added to the scroll view go into its inner container, whose lower-left corner is
// placed at (0, y) with y between (window height - inner height), the top of the inner
// container showing, and 0, the bottom showing. A new scroll view shows the top; resizing the
// window or the inner container keeps the distance from the inner container's top edge to the
// window's top edge, within the bounds. The inner container is never smaller than the window.
//
// Dragging a finger moves the inner container with it, clamped to the bounds; there is no
// inertia or bounce. A touch that begins on a child widget (a button) and then moves more than
// kTakeOverDistance is taken over: the child reports it cancelled and the view scrolls.
//
// Events, for drags and jumps: Scrolling whenever the inner container moves, then ScrolledToTop
// (ScrolledToBottom) when the move brings it to that edge from elsewhere. Resizing reports
// nothing. The anchor point is (0, 0).
class ScrollView : public Widget {
  public:
    enum class EventType { Scrolling, ScrolledToTop, ScrolledToBottom };
    using EventCallback = std::function<void(Object* sender, EventType type)>;
    static constexpr float kTakeOverDistance = 10;

    static ScrollView* create();
    bool init() override;

    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }

    // Children go to the inner container.
    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Moves at once to `percent` (clamped to 0..100) of the vertical range: 0 shows the top of
    // the inner container, 100 its bottom.
    void jumpToPercentVertical(float percent);

    // The single event listener; a new one replaces the last.
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // A solid colour under everything, filling the window.
    void setBackGroundColor(const Rgb& colour);
    const Rgb& getBackGroundColor() const;
    // A picture at the centre of the window, unscaled, above the colour; "" (or a picture that
    // cannot be loaded, with the cache's log line) leaves none.
    void setBackGroundImage(const std::string& file);
    Sprite* getBackGroundImage() const { return backgroundImage_; }

    void interceptTouchEvent(TouchEventType type, Widget* child, Touch* touch) override;

  protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  private:
    float lowestY() const;
    void resize(const Size& window, const Size& inner);
    void placeInner(float y, bool reportMoves);
    void report(EventType type);
    void dragBy(Touch* touch);
    void layoutBackground();

    Node* inner_ = nullptr;
    ColorLayer* backgroundColour_ = nullptr;
    Sprite* backgroundImage_ = nullptr;
    Rgb backgroundRgb_;
    EventCallback eventCallback_;
    Touch* dragTouch_ = nullptr;   // the touch that scrolls, not retained
    Touch* childTouch_ = nullptr;  // a child's touch not yet taken over
    bool atTop_ = true;
    bool atBottom_ = true;
};

}  // namespace ui
}  // namespace eng
