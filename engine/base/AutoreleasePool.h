// The pool of references that the frame loop drops at the end of every frame.
#pragma once

#include <vector>

namespace eng {

class Object;

// Pools form a stack; `current()` is the innermost. The director drains the outermost pool at
// the end of every frame. A `Scope` pushes an inner pool (tests, tools) and drains it on exit.
// Main thread only.
class AutoreleasePool {
  public:
    static AutoreleasePool& current();

    void add(Object* object);
    // Releases every reference the pool holds; objects released during the drain that are
    // autoreleased again land in the pool for the next drain.
    void drain();
    bool contains(const Object* object) const;
    std::size_t size() const { return objects_.size(); }

    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

  private:
    std::vector<Object*> objects_;
};

}  // namespace eng
