// Reference counting and the live-object count.
#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

// Counts live objects in the constructor and destructor, and deletes an object when release()
// drops its last reference. The live count is atomic but an object's reference count is not, so
// threads must not retain or release the same object concurrently.
std::atomic<long> Object::live_{0};

Object::Object() {
    live_.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    live_.fetch_sub(1, std::memory_order_relaxed);
}

void Object::retain() {
    ++references_;
}

void Object::release() {
    // The count stays 0 while the destructor runs, so a release() made from there is logged and
    // does not delete a second time.
    if (references_ == 0) {
        log("Object::release - released an object that has no reference left");
        return;
    }
    if (--references_ == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace eng
