// Widget flags, the touch listener and the hand-over of touches to parent widgets.
#include "engine/ui/Widget.h"

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace eng {
namespace ui {
namespace {

// Keeps an object alive to the end of a scope in which a listener may remove it.
class KeepAlive {
  public:
    explicit KeepAlive(Object* object) : object_(object) { object_->retain(); }
    ~KeepAlive() { object_->release(); }
    // A copy would release the object a second time without having retained it.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

  private:
    Object* object_;
};

}  // namespace

bool Widget::init() {
    if (!Node::init())
        return false;
    listener_ = TouchOneByOneListener::create();
    // The widget's own reference lets isListening and the destructor use the listener whatever the
    // dispatcher does with its own.
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The lambdas call virtual methods, so a derived widget such as the scroll view gets the
    // touches in its overrides.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                     this);
    return true;
}

Widget::~Widget() {
    releaseIfSet(listener_);
}

// A touch already down is still followed after disabling; reportTouch just keeps quiet about it.
void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    onLookChanged();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    onLookChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

bool Widget::hitTest(const Vec2& scenePoint) const {
    const Vec2 local = convertToNodeSpace(scenePoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

bool Widget::isVisibleWithAncestors() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Widget::canTakeTouch(const Touch* touch) const {
    return enabled_ && touchEnabled_ && isVisibleWithAncestors() && hitTest(touch->getLocation());
}

// The scroll view asks this before it considers taking over a child's touch.
bool Widget::isListening() const {
    return listener_->isRegistered() && listener_->isEnabled() && !listener_->isPaused();
}

// Plain nodes on the way are passed over, so a button finds its scroll view although the inner
// container lies between them.
Widget* Widget::parentWidget() const {
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node))
            return widget;
    }
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* child, Touch* touch) {
    // `child` is passed on unchanged, so whichever ancestor takes the touch over can cancel the
    // widget that began it.
    if (Widget* parent = parentWidget())
        parent->interceptTouchEvent(type, child, touch);
}

void Widget::showToParent(TouchEventType type, Touch* touch) {
    if (Widget* parent = parentWidget())
        parent->interceptTouchEvent(type, this, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!canTakeTouch(touch))
        return false;
    KeepAlive guard(this);
    // A touch still followed here is one whose end never came (its listener was paused).
    touch_ = touch;
    reporting_ = true;
    setHighlighted(true);
    showToParent(TouchEventType::Began, touch);
    reportTouch(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch != touch_)
        return;
    KeepAlive guard(this);
    showToParent(TouchEventType::Moved, touch);
    // The parent may have called cancelTouch just now or on an earlier move. The widget then stays
    // unhighlighted and silent, though it has shown the move to the parent.
    if (touch != touch_ || !reporting_)
        return;
    setHighlighted(hitTest(touch->getLocation()));
    reportTouch(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch != touch_)
        return;
    KeepAlive guard(this);
    // The parent is told of a plain end even if the finger has left the widget; the inside test
    // decides only what the widget's own listener hears.
    showToParent(TouchEventType::Ended, touch);
    // Cleared before the listener runs, so a cancelTouch from there finds nothing to cancel.
    touch_ = nullptr;
    // False after a take-over: the listener has already had its "cancelled" and must not get a
    // second ending.
    if (reporting_) {
        finishTouch(hitTest(touch->getLocation()) ? TouchEventType::Ended
                                                  : TouchEventType::Cancelled);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch != touch_)
        return;
    KeepAlive guard(this);
    showToParent(TouchEventType::Cancelled, touch);
    touch_ = nullptr;
    if (reporting_)
        finishTouch(TouchEventType::Cancelled);
}

// May be called repeatedly: the first call clears reporting_, and later ones for the same touch
// return at once.
void Widget::cancelTouch() {
    if (touch_ == nullptr || !reporting_)
        return;
    // The touch stays followed so that its moves still reach the parent that took it over.
    KeepAlive guard(this);
    finishTouch(TouchEventType::Cancelled);
}

void Widget::finishTouch(TouchEventType type) {
    // Both flags change before the report, so the listener sees the widget unhighlighted and
    // cannot set off a second ending through cancelTouch.
    reporting_ = false;
    setHighlighted(false);
    reportTouch(type);
}

void Widget::reportTouch(TouchEventType type) {
    // Tested at each report, so a listener that disables the widget on "began" hears nothing more
    // of that touch unless it is enabled again.
    if (!enabled_ || !touchEnabled_ || !callback_)
        return;
    // A copy: the listener may replace itself or remove the widget.
    TouchEventCallback callback = callback_;
    callback(this, type);
}

void Widget::setHighlighted(bool highlighted) {
    // Moves come often; without this test each one would set the look again.
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    onLookChanged();
}

}  // namespace ui
}  // namespace eng
