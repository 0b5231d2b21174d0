// Scroll view bounds, dragging, taking over children's touches and the background.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace ui {
namespace {

// Children of the view itself (not of the inner container), back to front.
constexpr int kBackgroundColourZ = -2;
// Both orders are below the inner container's 0, so the content is drawn over the background.
constexpr int kBackgroundImageZ = -1;

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2(0, 0));
    inner_ = Node::create();
    if (inner_ == nullptr)
        return false;
    // The call names Node because this class's own addChild would put the container into itself.
    Node::addChild(inner_, 0);
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    if (inner_ == nullptr) {
        Widget::setContentSize(size);  // still being made
        return;
    }
    // The inner container keeps its size unless the new window is larger, in which case resize
    // stretches it.
    resize(size, inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    resize(getContentSize(), size);
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

// Sets both sizes and keeps the top gap. With window height 100, inner height 300 and y -150 the
// gap is -150 + 300 - 100 = 50; growing the inner height to 400 gives y = 100 + 50 - 400 = -250,
// which leaves the same gap.
void ScrollView::resize(const Size& window, const Size& inner) {
    // Measured before either size changes, as it needs the old ones.
    const float topGap =
        inner_->getPositionY() + inner_->getContentSize().height - getContentSize().height;
    Widget::setContentSize(window);
    const Size innerSize(std::max(inner.width, window.width),
                         std::max(inner.height, window.height));
    inner_->setContentSize(innerSize);
    // Comes after both sizes are set, since the bounds in placeInner are worked out from them.
    placeInner(window.height + topGap - innerSize.height, false);
    layoutBackground();
}

// Never above 0 once resize has made the inner container at least as high as the window;
// std::clamp in placeInner needs its bounds in that order.
float ScrollView::lowestY() const {
    return getContentSize().height - inner_->getContentSize().height;
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

// A child of the inner container is removed there; anything else, null included, goes to the base
// class.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

// The inner container and the background are children of the view itself, so they stay.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::jumpToPercentVertical(float percent) {
    const float fraction = std::clamp(percent, 0.0f, 100.0f) / 100;
    // With window height 100 and inner height 300 the lowest y is -200, so 25 percent gives -200 *
    // 0.75 = -150.
    placeInner(lowestY() * (1 - fraction), true);
}

// The one place that moves the inner container. An edge event needs a real move and an edge the
// view was not at before: going from -150 to -200 in a range of -200 to 0 reports Scrolling and
// ScrolledToTop, while dragging on past the edge is clamped to -200 and reports nothing.
void ScrollView::placeInner(float y, bool reportMoves) {
    y = std::clamp(y, lowestY(), 0.0f);
    const bool moved = y != inner_->getPositionY();
    inner_->setPosition(0, y);
    const bool top = y <= lowestY();
    const bool bottom = y >= 0;
    const bool reachedTop = top && !atTop_;
    const bool reachedBottom = bottom && !atBottom_;
    // Updated for silent moves too, and before any event, so that a listener which scrolls again
    // starts from the present state.
    atTop_ = top;
    atBottom_ = bottom;
    if (!reportMoves || !moved)
        return;
    report(EventType::Scrolling);
    if (reachedTop)
        report(EventType::ScrolledToTop);
    if (reachedBottom)
        report(EventType::ScrolledToBottom);
}

void ScrollView::report(EventType type) {
    if (!eventCallback_)
        return;
    EventCallback callback = eventCallback_;  // the listener may replace itself
    callback(this, type);
}

// Both points are converted to the view's own space, so the content keeps up with the finger in a
// scaled view. Since just the step from the previous point is added, turning back after pulling
// past an edge moves the content at once.
void ScrollView::dragBy(Touch* touch) {
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    placeInner(inner_->getPositionY() + now.y - before.y, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    // Set only for a touch the base class accepted, which began on the view itself and needs no
    // take-over distance.
    dragTouch_ = touch;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    // The content moves before the base class reports the touch, so a touch listener sees the new
    // position.
    if (touch == dragTouch_)
        dragBy(touch);
    Widget::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (touch == dragTouch_)
        dragTouch_ = nullptr;
    Widget::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (touch == dragTouch_)
        dragTouch_ = nullptr;
    Widget::onTouchCancelled(touch, event);
}

// Follows a child's touch from candidate (childTouch_) to drag (dragTouch_). Events stop here and
// are not passed to a widget further up.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* child, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            if (touch == dragTouch_)
                dragTouch_ = nullptr;  // a drag whose end never came here (a paused listener)
            // The view claims no child's touch while it could not take one of its own.
            if (isListening() && isEnabled() && isTouchEnabled())
                childTouch_ = touch;
            break;
        case TouchEventType::Moved:
            // The distance is measured from where the touch began, and exactly 10 is not yet
            // enough.
            if (touch == childTouch_ &&
                touch->getLocation().distance(touch->getStartLocation()) > kTakeOverDistance) {
                // Both pointers change before cancelTouch, as that runs the child's listener. The
                // child goes on showing its moves here, which keeps the drag going.
                childTouch_ = nullptr;
                dragTouch_ = touch;
                child->cancelTouch();
            }
            // On take-over too the content moves by the latest step alone, so it does not jump by
            // the distance already covered.
            if (touch == dragTouch_)
                dragBy(touch);
            break;
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            if (touch == dragTouch_)
                dragTouch_ = nullptr;
            if (touch == childTouch_)
                childTouch_ = nullptr;
            break;
    }
}

void ScrollView::setBackGroundColor(const Rgb& colour) {
    backgroundRgb_ = colour;
    if (backgroundColour_ == nullptr) {
        backgroundColour_ =
            ColorLayer::create(Rgba(colour, 255), getContentSize().width, getContentSize().height);
        Node::addChild(backgroundColour_, kBackgroundColourZ);
    }
    backgroundColour_->setColor(colour);
}

const Rgb& ScrollView::getBackGroundColor() const {
    return backgroundRgb_;
}

void ScrollView::setBackGroundImage(const std::string& file) {
    if (backgroundImage_ != nullptr) {
        Node::removeChild(backgroundImage_, true);
        // Cleared at once, because the two returns below would otherwise leave layoutBackground
        // with a removed sprite.
        backgroundImage_ = nullptr;
    }
    if (file.empty())
        return;
    backgroundImage_ = Sprite::create(file);
    if (backgroundImage_ == nullptr)
        return;
    Node::addChild(backgroundImage_, kBackgroundImageZ);
    layoutBackground();
}

void ScrollView::layoutBackground() {
    const Size& size = getContentSize();
    if (backgroundColour_ != nullptr)
        backgroundColour_->changeWidthAndHeight(size.width, size.height);
    if (backgroundImage_ != nullptr)
        backgroundImage_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace ui
}  // namespace eng
