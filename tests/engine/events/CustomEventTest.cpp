// Custom events: delivered by name, and an event object handed over as itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace {

// What a subclass of a custom event may carry.
class NamedEvent : public eng::CustomEvent {
  public:
    NamedEvent(const std::string& name, std::string who) : CustomEvent(name), who_(who) {}
    const std::string& who() const { return who_; }

  private:
    std::string who_;
};

TEST(CustomEventTest, AnEventObjectReachesTheListenersOfItsNameAsItself) {
    // Declared first and therefore destroyed last, after the dispatcher and the event.
    eng::AutoreleasePool::Scope pool;
    eng::EventDispatcher dispatcher;
    std::vector<std::string> heard;
    dispatcher.addCustomEventListener("loaded", [&heard](eng::CustomEvent* event) {
        // The cast gives null for a plain CustomEvent, so "first ?" marks an event that did not
        // arrive as a NamedEvent.
        auto* named = dynamic_cast<NamedEvent*>(event);
        heard.push_back(named ? "first " + named->who() : "first ?");
        // Stopping here keeps the second "loaded" listener silent, which also shows that listeners
        // run in the order they were added.
        event->stopPropagation();
    });
    dispatcher.addCustomEventListener("loaded",
                                      [&heard](eng::CustomEvent*) { heard.push_back("second"); });
    dispatcher.addCustomEventListener("other",
                                      [&heard](eng::CustomEvent*) { heard.push_back("other"); });

    NamedEvent event("loaded", "42");
    dispatcher.dispatchEvent(event);
    EXPECT_EQ(heard, std::vector<std::string>{"first 42"});
    EXPECT_TRUE(event.isStopped());

    heard.clear();
    // Only the name is given here, so the dispatcher supplies a plain event and the listener finds
    // no NamedEvent in it.
    dispatcher.dispatchCustomEvent("loaded");
    EXPECT_EQ(heard, std::vector<std::string>{"first ?"});

    heard.clear();
    // Disabling the dispatcher silences it without removing the listeners.
    dispatcher.setEnabled(false);
    dispatcher.dispatchEvent(event);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
