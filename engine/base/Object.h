// Reference-counted base of every engine object.
#pragma once

#include <atomic>
#include <new>
#include <utility>

namespace eng {

// An object starts with one reference owned by whoever made it. `autorelease()` hands that
// reference to the current autorelease pool, which drops it at the end of the frame; `retain()`
// and `release()` add and drop references. The object deletes itself when the count reaches 0.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    void release();
    Object* autorelease();
    unsigned referenceCount() const { return references_; }

    // Number of engine objects alive in the process; tests use it to see what was freed.
    static long liveCount() { return live_.load(std::memory_order_relaxed); }

  protected:
    Object();

  private:
    unsigned references_ = 1;
    static std::atomic<long> live_;
};

// The create() convention: allocate without throwing, construct, run init(), hand the object to
// the autorelease pool; when allocation or init() fails, delete it and return null.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object != nullptr && object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same, for objects initialised by an init function with arguments: `initialise(object)`
// returns whether initialisation succeeded.
template <class T, class Init>
T* createAutoreleasedWith(Init&& initialise) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && initialise(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Releases `object` when it is not null.
inline void releaseIfSet(Object* object) {
    if (object != nullptr) {
        object->release();
    }
}

}  // namespace eng
