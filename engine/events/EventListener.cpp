// Listener factories, and the references a one-by-one listener holds on its claimed touches.
#include "engine/events/EventListener.h"

#include "engine/events/Touch.h"

namespace eng {

// Builds the three kinds of listener and, when a one-by-one listener dies, gives back the touch
// references it still holds.
TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    return createAutoreleased<TouchAllAtOnceListener>();
}

TouchOneByOneListener* TouchOneByOneListener::create() {
    return createAutoreleased<TouchOneByOneListener>();
}

TouchOneByOneListener::~TouchOneByOneListener() {
    // Only claims the dispatcher has not dropped are left here, such as a touch still down.
    for (Touch* touch : claimed_)
        touch->release();
}

CustomEventListener* CustomEventListener::create(const std::string& name,
                                                 std::function<void(CustomEvent*)> callback) {
    CustomEventListener* listener = createAutoreleased<CustomEventListener>();
    // A failed creation passes null on to the caller instead of being written through.
    if (listener != nullptr) {
        listener->name_ = name;
        listener->callback_ = std::move(callback);
    }
    return listener;
}

}  // namespace eng
