// Listener registration, ordering and delivery.
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Numbers every node of the running scene in drawing order: later means further in front.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Children must already be sorted by local z-order, as the first loop stops at the first one
    // that is not negative. A node with children at -1, 0 and 2 is numbered second: the child at
    // -1 gets 0, the node 1, and the other two 2 and 3.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}

// Drops, and releases, the claims on the touches that `matches` picks.
template <class Match>
void dropClaims(std::vector<Touch*>& claimed, Match matches) {
    std::vector<Touch*> dropped;
    // The claims leave the list before any touch is released, so the list no longer holds a
    // pointer whose reference has been given up. The remaining claims keep their order.
    auto kept = std::stable_partition(claimed.begin(), claimed.end(),
                                      [&](const Touch* t) { return !matches(t); });
    dropped.assign(kept, claimed.end());
    claimed.erase(kept, claimed.end());
    for (Touch* touch : dropped)
        touch->release();
}

}  // namespace

// Goes through the full removal so that listeners still held elsewhere do not go on reporting
// themselves as registered.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    listeners_.pushBack(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is left as it was; to move it to another node or
    // priority it has to be removed first.
    if (listener == nullptr || node == nullptr || listener->registered_) {
        ENG_ASSERT(false, "a listener can be registered once, for a node");
        return;
    }
    listener->node_ = node;
    // The 0 also matters for custom events, which sort by this field alone: a node's listener
    // comes after the negative priorities and before the positive ones.
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr || priority == 0 || listener->registered_) {
        ENG_ASSERT(false, "a fixed-priority listener needs a priority other than 0");
        return;
    }
    // A null node is what marks a fixed-priority listener for isAvailable and
    // touchListenersInOrder.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    add(listener);
}

CustomEventListener* EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(CustomEvent*)> callback) {
    CustomEventListener* listener = CustomEventListener::create(name, std::move(callback));
    // Priority 1 puts the callback after the custom listeners of nodes and those with a negative
    // priority. The returned listener is the handle for removing just this callback.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_)
        return;
    // Cleared while the list still contains the listener. A delivery under way works on its own
    // list and learns of the removal through this flag.
    listener->registered_ = false;
    listeners_.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    std::vector<EventListener*> doomed;
    forEachListenerOf(node, recursive, [&](EventListener* l) { doomed.push_back(l); });
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    // Collected first, because removeEventListener erases from listeners_, which must not change
    // while this loop walks it.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : listeners_) {
        auto* custom = dynamic_cast<CustomEventListener*>(listener);
        if (custom != nullptr && custom->name_ == name)
            doomed.push_back(listener);
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // Each flag has to be reset as well as the list: it silences the listener in a delivery under
    // way and lets it be registered again later.
    for (EventListener* listener : listeners_)
        listener->registered_ = false;
    listeners_.clear();
}

void EventDispatcher::forEachListenerOf(Node* node, bool recursive,
                                        const std::function<void(EventListener*)>& f) {
    std::vector<const Node*> nodes{node};
    if (recursive) {
        // The vector grows while it is walked, level by level down the tree, so the loop uses an
        // index; iterators would be invalidated by push_back.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const Node* child : nodes[i]->getChildren())
                nodes.push_back(child);
        }
    }
    // Matches are gathered before f runs, so f may change listeners_.
    std::vector<EventListener*> matches;
    for (EventListener* listener : listeners_) {
        if (std::find(nodes.begin(), nodes.end(), listener->node_) != nodes.end()) {
            matches.push_back(listener);
        }
    }
    for (EventListener* listener : matches)
        f(listener);
}

// The pause is a flag on the listeners found now, not a state of the node: a listener registered
// for the node afterwards is not touched by it.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachListenerOf(node, recursive, [](EventListener* l) { l->paused_ = false; });
}

// Gives the listeners in registration order, including those that are paused or disabled.
std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
    std::vector<EventListener*> result;
    for (EventListener* listener : listeners_) {
        if (listener->node_ == node)
            result.push_back(listener);
    }
    return result;
}

// Asked again just before each listener's turn, not once per event, so a callback that removes,
// disables or pauses a later listener, or takes its node out of the running scene, silences it
// within the same delivery.
bool EventDispatcher::isAvailable(const EventListener* listener) {
    return listener->registered_ && listener->enabled_ && !listener->paused_ &&
           (listener->node_ == nullptr || listener->node_->isRunning());
}

// Works out the order afresh for each event from the tree as it stands, so a changed z-order
// counts from the next event on. The result is a separate list, which lets callbacks add and
// remove listeners while it is being walked.
RefVector<EventListener> EventDispatcher::touchListenersInOrder() const {
    // With no running scene this stays empty, so the touch listeners of nodes are all left out and
    // only the fixed priorities remain.
    std::unordered_map<const Node*, int> drawOrder;
    if (const Node* scene = Director::instance().getRunningScene()) {
        int next = 0;
        numberInDrawOrder(scene, drawOrder, next);
    }
    struct Ranked {
        EventListener* listener;
        int group;  // 0 negative fixed, 1 nodes, 2 positive fixed
        int key;    // lower first
        std::size_t registration;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* listener = listeners_.at(i);
        if (listener->getKind() == EventListener::Kind::Custom)
            continue;
        if (listener->node_ != nullptr) {
            auto it = drawOrder.find(listener->node_);
            if (it == drawOrder.end())
                continue;  // not in the running scene
            // The negated number puts the front first: nodes numbered 2 and 7 get the keys -2 and
            // -7, and -7 sorts lower.
            ranked.push_back({listener, 1, -it->second, i});
        } else {
            // Fixed priorities -5, -1, 1 and 3 sort as -5, -1, then all node listeners, then 1, 3.
            ranked.push_back(
                {listener, listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_, i});
        }
    }
    // Registration indexes are unique, so no two entries compare equal and the result is fixed
    // although std::sort is not stable.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.key != b.key)
            return a.key < b.key;
        // Listeners of one node: the one registered last hears first, like a node added last.
        return a.group == 1 ? a.registration > b.registration : a.registration < b.registration;
    });
    RefVector<EventListener> result;
    for (const Ranked& r : ranked)
        result.pushBack(r.listener);
    return result;
}

void EventDispatcher::dispatchTouchEvent(TouchEvent& event) {
    if (!enabled_)
        return;
    // Both passes use this one order; a listener added by a callback first hears the next event.
    RefVector<EventListener> ordered = touchListenersInOrder();
    // A copy that shrinks as touches are swallowed. The event's own list stays complete, so an
    // all-at-once listener may find more touches in the event than in its argument.
    std::vector<Touch*> unswallowed = event.getTouches();
    deliverOneByOne(event, ordered, unswallowed);
    if (!unswallowed.empty() && !event.isStopped()) {
        deliverAllAtOnce(event, ordered, unswallowed);
    }
}

void EventDispatcher::deliverOneByOne(TouchEvent& event, const RefVector<EventListener>& ordered,
                                      std::vector<Touch*>& unswallowed) {
    const TouchEvent::Code code = event.getCode();
    // Each touch runs through the listeners in order before the next touch starts, so one listener
    // can claim several touches of the same event.
    for (Touch* touch : event.getTouches()) {
        for (EventListener* base : ordered) {
            if (base->getKind() != EventListener::Kind::TouchOneByOne)
                continue;
            auto* listener = static_cast<TouchOneByOneListener*>(base);
            auto& claimed = listener->claimed_;
            const bool ends =
                code == TouchEvent::Code::Ended || code == TouchEvent::Code::Cancelled;
            if (code == TouchEvent::Code::Began) {
                // A new touch with a reused id makes any claim a listener missed the end of stale.
                dropClaims(claimed, [&](const Touch* t) { return t->getId() == touch->getId(); });
            }
            if (!isAvailable(listener)) {
                // A silenced listener hears no end, but its claim ends with the touch.
                if (ends)
                    dropClaims(claimed, [&](const Touch* t) { return t == touch; });
                continue;
            }
            event.setCurrentTarget(listener->node_);
            bool claims = false;
            if (code == TouchEvent::Code::Began) {
                claims = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
                // The callback may have removed its own listener. No claim is stored then, but the
                // touch still counts as claimed for the swallowing below.
                if (claims && listener->registered_) {
                    // Balanced by the release in dropClaims, or in the listener's destructor if
                    // the claim is still there.
                    touch->retain();
                    claimed.push_back(touch);
                }
            } else if (std::find(claimed.begin(), claimed.end(), touch) != claimed.end()) {
                claims = true;
                // The claim goes before the handler runs, and its reference with it, so the sender
                // must keep the touch alive until the dispatch returns.
                if (ends)
                    dropClaims(claimed, [&](const Touch* t) { return t == touch; });
                auto& handler = code == TouchEvent::Code::Moved   ? listener->onTouchMoved
                                : code == TouchEvent::Code::Ended ? listener->onTouchEnded
                                                                  : listener->onTouchCancelled;
                if (handler)
                    handler(touch, &event);
            }
            if (claims && listener->swallow_) {
                // This applies to moves and ends as well as to the beginning, so a swallowed touch
                // is withheld from the second pass in each phase its claimant hears. With touches
                // A and B, of which A is swallowed, the all-at-once listeners get only B.
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch),
                                  unswallowed.end());
                break;
            }
            if (event.isStopped())
                return;
        }
    }
}

void EventDispatcher::deliverAllAtOnce(TouchEvent& event, const RefVector<EventListener>& ordered,
                                       const std::vector<Touch*>& touches) {
    // There are no claims here: a listener hears moves and ends even if it never heard the
    // beginning, for instance because it was added in between.
    for (EventListener* base : ordered) {
        if (base->getKind() != EventListener::Kind::TouchAllAtOnce || !isAvailable(base))
            continue;
        auto* listener = static_cast<TouchAllAtOnceListener*>(base);
        event.setCurrentTarget(listener->getSceneGraphNode());
        switch (event.getCode()) {
            case TouchEvent::Code::Began:
                if (listener->onTouchesBegan)
                    listener->onTouchesBegan(touches, &event);
                break;
            case TouchEvent::Code::Moved:
                if (listener->onTouchesMoved)
                    listener->onTouchesMoved(touches, &event);
                break;
            case TouchEvent::Code::Ended:
                if (listener->onTouchesEnded)
                    listener->onTouchesEnded(touches, &event);
                break;
            case TouchEvent::Code::Cancelled:
                if (listener->onTouchesCancelled)
                    listener->onTouchesCancelled(touches, &event);
                break;
        }
        if (event.isStopped())
            return;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives only for this call, so a listener must not keep the pointer it is given.
    CustomEvent event(name, userData);
    dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(CustomEvent& event) {
    if (!enabled_)
        return;
    const std::string& name = event.getEventName();
    std::vector<CustomEventListener*> matching;
    // The matching vector holds plain pointers; this list stands beside it so that a listener
    // removed by an earlier callback can still be asked whether it is registered.
    RefVector<EventListener> keep;
    for (EventListener* listener : listeners_) {
        auto* custom = dynamic_cast<CustomEventListener*>(listener);
        if (custom != nullptr && custom->name_ == name) {
            matching.push_back(custom);
            keep.pushBack(custom);
        }
    }
    // Being stable, the sort keeps registration order among equal priorities. Node listeners all
    // have 0 here, so unlike touches, custom events ignore the drawing order.
    std::stable_sort(matching.begin(), matching.end(), [](const auto* a, const auto* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    for (CustomEventListener* listener : matching) {
        if (!isAvailable(listener) || !listener->callback_)
            continue;
        event.setCurrentTarget(listener->getSceneGraphNode());
        listener->callback_(&event);
        if (event.isStopped())
            break;
    }
}

}  // namespace eng
