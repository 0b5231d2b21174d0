// The scene-graph node: hierarchy, placement, opacity, life cycle, actions and schedules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Object.h"
#include "engine/base/Rect.h"
#include "engine/base/Transform.h"

namespace eng {

class Action;
class Touch;

// Children are kept ordered by local z order, ties by order of arrival (the order in which they
// were added or last re-ordered). Drawing and touch priority follow that order: children with a
// negative z order come before (behind) their parent, the others after (in front).
//
// A node is "running" while it is in the running scene. Its actions and schedules only advance
// while it runs; those added before it enters wait until it does.
class Node : public Object {
  public:
    Node();
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy. addChild retains the child; removing releases it. Removing "with cleanup" also
    // stops the child's actions and schedules (and those of its whole subtree). Without a z
    // order the child keeps its own (0 unless it was set), so a node that fixes its z order
    // when made (a dialog) keeps it wherever it is added.
    void addChild(Node* child) { addChild(child, child != nullptr ? child->getLocalZOrder() : 0); }
    virtual void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Placement, in the parent's coordinates (origin lower-left, y up, design units).
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Fraction of the content size that `position` refers to; (0, 0) by default.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the lower-left corner whatever the anchor (layers do this);
    // scaling and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity and colour. With cascading on, a node passes its displayed opacity (colour) on to
    // its children, whose displayed values are their own scaled by it.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Rgb& colour);
    const Rgb& getColor() const { return colour_; }
    const Rgb& getDisplayedColor() const { return displayedColour_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColour_; }

    // Transforms and conversions. "World" is the scene's coordinate system.
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // Life cycle. onEnter runs when the node joins the running scene (parent first), onExit when
    // it leaves (children first); cleanup stops actions and schedules of the whole subtree.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions. The node is retained by the action manager while it has actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules, keyed by name per node. An interval of 0 fires every frame.
    using ScheduleCallback = std::function<void(float)>;
    void schedule(ScheduleCallback callback, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Pauses and resumes this node's actions and schedules.
    void pause();
    void resume();

    // Drawing: appends the visible subtree to `drawList` in drawing order.
    virtual void visit(std::vector<Node*>& drawList);

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

  protected:
    void sortChildrenIfNeeded() const;
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Rgb& parentColour);
    // Hook for subclasses whose drawn geometry follows their colour or opacity.
    virtual void onDisplayedColourChanged() {}

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    std::uint8_t parentDisplayedOpacity() const;
    Rgb parentDisplayedColour() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Rgb colour_;
    Rgb displayedColour_;
    bool cascadeColour_ = false;

    bool running_ = false;
    void* userData_ = nullptr;
};

}  // namespace eng
