// Delivers touches and custom events to registered listeners in priority order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/events/EventListener.h"

namespace eng {

class CustomEvent;
class Node;
class TouchEvent;

// Touch order: listeners with a negative fixed priority (lowest first), then node listeners from
// the front-most node to the back-most (the drawing order of the running scene, reversed), then
// positive fixed priorities. One-by-one listeners hear each touch before all-at-once listeners,
// which get the touches nobody swallowed. Listeners may be added and removed while an event is
// being delivered; a removed listener hears nothing more.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0, which is the place of the node listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    CustomEventListener* addCustomEventListener(const std::string& name,
                                                std::function<void(CustomEvent*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    // Pauses (resumes) the listeners of `node` and, when recursive, of every node below it.
    void pauseEventListenersForTarget(Node* node, bool recursive);
    void resumeEventListenersForTarget(Node* node, bool recursive);

    void dispatchTouchEvent(TouchEvent& event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    // Delivers `event` itself to the custom listeners of its name, so that listeners can read
    // what a subclass of CustomEvent carries.
    void dispatchEvent(CustomEvent& event);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;
    // Registered listeners of every kind; for diagnostics.
    std::size_t getListenerCount() const { return listeners_.size(); }

  private:
    void add(EventListener* listener);
    void forEachListenerOf(Node* node, bool recursive,
                           const std::function<void(EventListener*)>& f);
    RefVector<EventListener> touchListenersInOrder() const;
    static bool isAvailable(const EventListener* listener);
    void deliverOneByOne(TouchEvent& event, const RefVector<EventListener>& ordered,
                         std::vector<Touch*>& unswallowed);
    void deliverAllAtOnce(TouchEvent& event, const RefVector<EventListener>& ordered,
                          const std::vector<Touch*>& touches);

    RefVector<EventListener> listeners_;  // in order of registration
    bool enabled_ = true;
};

}  // namespace eng
