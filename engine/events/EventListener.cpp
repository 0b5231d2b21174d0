// Listener factories.
#include "engine/events/EventListener.h"

namespace eng {

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    return createAutoreleased<TouchAllAtOnceListener>();
}

TouchOneByOneListener* TouchOneByOneListener::create() {
    return createAutoreleased<TouchOneByOneListener>();
}

CustomEventListener* CustomEventListener::create(const std::string& name,
                                                 std::function<void(CustomEvent*)> callback) {
    CustomEventListener* listener = createAutoreleased<CustomEventListener>();
    if (listener != nullptr) {
        listener->name_ = name;
        listener->callback_ = std::move(callback);
    }
    return listener;
}

}  // namespace eng
