// One serial queue of the pool: its priority, pending tasks and busy flag.
#pragma once

#include <deque>

#include "dispatch/task.h"

namespace dispatch {

// Shared between the pool's table and the worker running one of its tasks. Every field is
// guarded by thread_pool::queues_mutex.
struct queue_impl {
    explicit queue_impl(long queue_priority) : priority(queue_priority) {}

    long priority;
    // First in, first out.
    std::deque<task> tasks;
    // True while one of its tasks executes.
    bool running = false;
};

}  // namespace dispatch
