// Listeners: touches all at once, touches one by one, and custom events by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class CustomEvent;
class Event;
class Node;
class Touch;

// A listener is registered with the dispatcher either for a node (scene-graph priority: the
// front-most node first) or with a fixed priority. It gets events while it is enabled, not
// paused and, for a node's listener, while the node is in the running scene.
class EventListener : public Object {
  public:
    enum class Kind { TouchAllAtOnce, TouchOneByOne, Custom };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

class TouchAllAtOnceListener : public EventListener {
  public:
    static TouchAllAtOnceListener* create();
    bool init() { return true; }

    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
};

// Claims a touch by returning true from onTouchBegan; only the claiming listeners hear that
// touch's moves and end. A swallowing listener keeps a claimed touch from every listener after it.
class TouchOneByOneListener : public EventListener {
  public:
    static TouchOneByOneListener* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    ~TouchOneByOneListener() override;

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    // Retained: a claim may outlive the touch's end when the listener was silenced meanwhile.
    std::vector<Touch*> claimed_;
};

class CustomEventListener : public EventListener {
  public:
    static CustomEventListener* create(const std::string& name,
                                       std::function<void(CustomEvent*)> callback);
    bool init() { return true; }
    const std::string& getEventName() const { return name_; }

    CustomEventListener() : EventListener(Kind::Custom) {}

  private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(CustomEvent*)> callback_;
};

}  // namespace eng
