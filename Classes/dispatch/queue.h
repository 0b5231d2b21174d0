// Handles of the serial task queues, one per priority.
#pragma once

#include <memory>

#include "dispatch/task.h"

namespace dispatch {

// A handle of the serial queue of one priority: handles with the same priority share that queue.
// Its tasks run one at a time, in the order posted, on the process-wide pool's worker threads;
// a free worker takes the highest priority that has work and is not busy. Cheap to make and to
// copy; any thread may post.
class queue {
  public:
    explicit queue(long queue_priority);
    // Virtual, so that a main queue is destroyed whole through a handle of this type.
    virtual ~queue();

    // Posts `work` to this queue's priority on the shared pool. Returns at once.
    virtual void async(task work) const;

    // A new handle of the main-thread queue (see main_queue).
    static std::shared_ptr<queue> main_queue();

    long priority;
};

}  // namespace dispatch
