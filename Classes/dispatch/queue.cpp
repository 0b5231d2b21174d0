// Posting to a priority's queue on the shared pool.
#include "dispatch/queue.h"

#include <utility>

#include "dispatch/main_queue.h"
#include "dispatch/thread_pool.h"

namespace dispatch {

queue::queue(long queue_priority) : priority(queue_priority) {}

queue::~queue() = default;

void queue::async(task work) const {
    thread_pool::shared_pool()->push_task_with_priority(std::move(work), priority);
}

std::shared_ptr<queue> queue::main_queue() {
    return std::make_shared<dispatch::main_queue>();
}

}  // namespace dispatch
