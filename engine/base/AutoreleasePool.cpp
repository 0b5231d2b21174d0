// Pool stack and draining.
#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <memory>

#include "engine/base/Object.h"

namespace eng {
namespace {

// Keeps a stack of pools that starts with one pool, so current() has something to return before a
// Scope exists. add() stores the pointer without retaining it, and drain() calls release() once
// per stored entry, so an object added twice is released twice. A Scope pushes a pool and its
// destructor pops the top one, so scopes must end in the reverse order of their creation.
std::vector<std::unique_ptr<AutoreleasePool>>& poolStack() {
    static std::vector<std::unique_ptr<AutoreleasePool>> stack = [] {
        std::vector<std::unique_ptr<AutoreleasePool>> pools;
        pools.push_back(std::make_unique<AutoreleasePool>());
        return pools;
    }();
    return stack;
}

}  // namespace

AutoreleasePool& AutoreleasePool::current() {
    return *poolStack().back();
}

void AutoreleasePool::add(Object* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap first: a destructor may autorelease new objects, which then wait for the next drain.
    std::vector<Object*> draining;
    draining.swap(objects_);
    for (Object* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool::Scope::Scope() {
    poolStack().push_back(std::make_unique<AutoreleasePool>());
}

AutoreleasePool::Scope::~Scope() {
    auto& stack = poolStack();
    // The pool leaves the stack before it drains, so an object that a destructor autoreleases
    // meanwhile goes to the enclosing pool and not to the one about to die.
    std::unique_ptr<AutoreleasePool> pool = std::move(stack.back());
    stack.pop_back();
    pool->drain();
}

}  // namespace eng
