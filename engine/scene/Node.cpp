// Node hierarchy, placement, life cycle and the hooks into actions and schedules.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Angles.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {

// Runs the scene tree: who owns whom, in what order children are drawn, what colour and opacity
// reach them, and when they are live. A parent holds one reference to each child, and a rising
// arrival counter breaks ties between equal z orders; sorting waits until the order is needed.
// Entering and leaving pass down the tree and switch each node's actions and schedules on and off.
// Those live in managers owned by the Director, keyed by the node's address, so the destructor has
// to remove them.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

// Shares the node's key space with ordinary schedules, so unscheduleAllCallbacks() stops the
// per-frame update as well.
const char* const kUpdateKey = "__node_update__";

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    Director& director = Director::instance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this, false);
    // Children may outlive this node if someone else retains them, so their parent pointer is
    // cleared before the parent's reference is given up. They get neither onExit() nor cleanup()
    // here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- hierarchy ----

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != nullptr || child == this) {
        ENG_ASSERT(child != nullptr && child->parent_ == nullptr && child != this,
                   "addChild: the child is null or already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    // Under a parent that is not running the child waits; the parent's own onEnter() will bring it
    // in.
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so its onEnter() can already see the tag. The virtual
    // two-argument overload does the adding, so a subclass that overrides it also handles tagged
    // and named children.
    if (child != nullptr)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr)
        child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    // The child's displayed values depend on its parent, so they are recomputed on joining.
    // Without cascading the child gets the neutral 255 and white, which leave its own values
    // unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColour_ ? displayedColour_ : Rgb::white());
}

void Node::removeChild(Node* child, bool cleanup) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child's exit and clean-up may remove or re-sort its siblings, or the child itself.
    child->retain();
    // Exit and clean-up run while the child still has its parent, so their handlers can use
    // getParent().
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Searched for only now, because those handlers may have moved the entry or already removed
    // it. In the latter case the list's reference is gone too, and only the one taken above is
    // left to release.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh on each turn, since a child's exit handler may change it.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

// Returns the live list: adding or removing children while iterating over it invalidates the
// iterators, so callers that do so need a copy.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    // std::sort is not stable, but arrival numbers differ between siblings, so the order is still
    // fully determined.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_)
            return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and does not sort first, so which of several children with the
    // same tag is found depends on the list's current order.
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name)
            return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    // A fresh number puts the node after siblings that already have this z order. Setting the same
    // z again returns earlier and keeps its place.
    orderOfArrival_ = nextArrival();
    if (parent_ != nullptr)
        parent_->childrenDirty_ = true;
}

// ---- placement ----

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// ---- opacity and colour ----

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

std::uint8_t Node::parentDisplayedOpacity() const {
    return (parent_ != nullptr && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64. Full opacity on either side leaves the other
    // unchanged.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    onDisplayedColourChanged();
    // The walk continues even without cascading; the children then receive 255.
    std::uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_)
        child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Rgb& colour) {
    colour_ = colour;
    updateDisplayedColor(parentDisplayedColour());
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColour_ = enabled;
    updateDisplayedColor(parentDisplayedColour());
}

Rgb Node::parentDisplayedColour() const {
    return (parent_ != nullptr && parent_->cascadeColour_) ? parent_->displayedColour_
                                                           : Rgb::white();
}

void Node::updateDisplayedColor(const Rgb& parentColour) {
    // Each channel is scaled on its own, in the same way as opacity, so a white parent changes
    // nothing.
    displayedColour_ = Rgb(static_cast<std::uint8_t>(colour_.r * parentColour.r / 255),
                           static_cast<std::uint8_t>(colour_.g * parentColour.g / 255),
                           static_cast<std::uint8_t>(colour_.b * parentColour.b / 255));
    onDisplayedColourChanged();
    Rgb passed = cascadeColour_ ? displayedColour_ : Rgb::white();
    for (Node* child : children_)
        child->updateDisplayedColor(passed);
}

// ---- transforms ----

Transform Node::getNodeToParentTransform() const {
    // Negated because rotation_ counts clockwise, while the matrix turns anticlockwise with y up.
    const float radians = degreesToRadians(-rotation_);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    Transform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Moving the origin by the unscaled anchor puts the lower-left corner at the position when
    // there is no scaling or rotation. Size 100 by 50, anchor (0.5, 0.5), position (200, 100) and
    // scale 2 give a translation of (100, 50); with the anchor ignored it is (150, 75), and the
    // scaling still spreads from the centre.
    if (ignoreAnchor_)
        origin += anchor;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // Each ancestor multiplies from the left, so a point passes through the node's own
        // transform first and the root's last.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter, so a child added meanwhile by a handler enters at once
    // through addChild(). The running_ test below then keeps a child from entering twice.
    running_ = true;
    resume();
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onExit() {
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
    // Follows the children's exit, so they leave while this node still counts as running. Pausing
    // only suspends actions and schedules; if no cleanup follows, they continue at the next
    // onEnter().
    pause();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (action == nullptr)
        return nullptr;
    // On a node that is not running the action is added paused, and resume() in onEnter() starts
    // it.
    Director::instance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The manager gets only the action, not this node, so the call is not limited to actions of
    // this node.
    Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- schedules ----

void Node::schedule(ScheduleCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(callback), this, interval, repeat, delay,
                                                 !running_, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 leaves a single call, made after the delay.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node and does not keep it alive; the destructor's
    // unscheduling stops it from being called afterwards.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::update(float) {}

// Affects this node alone: children keep going, and running_ does not change.
void Node::pause() {
    Director& director = Director::instance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::instance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

// ---- drawing ----

void Node::visit(std::vector<Node*>& drawList) {
    // An invisible node hides its whole subtree, whatever the children's own visibility.
    if (!visible_)
        return;
    // The two loops below rely on the order: the first stops at the first child whose z is not
    // negative, and the second carries on from there. Children with z -1, 0 and 2 give the list
    // -1, this node, 0, 2.
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(drawList);
    }
    drawList.push_back(this);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(drawList);
    }
}

}  // namespace eng
