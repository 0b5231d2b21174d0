// The open frames' depth and the tasks waiting for the outermost one to close.
#include "engine/base/FrameScope.h"

#include <deque>

namespace eng {
namespace {

int depth = 0;

std::deque<std::function<void()>>& waiting() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

FrameScope::FrameScope() {
    ++depth;
}

FrameScope::~FrameScope() {
    if (depth > 1) {
        --depth;
        return;
    }
    // Still open while the tasks run, so that what they put off runs in this same pass.
    while (!waiting().empty()) {
        std::function<void()> task = std::move(waiting().front());
        waiting().pop_front();
        task();
    }
    depth = 0;
}

bool FrameScope::isOpen() {
    return depth > 0;
}

void FrameScope::atEnd(std::function<void()> task) {
    if (depth == 0) {
        task();
        return;
    }
    waiting().push_back(std::move(task));
}

}  // namespace eng
