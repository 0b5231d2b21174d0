// Posting to the main-thread list.
#include "dispatch/main_queue.h"

#include <mutex>
#include <utility>

#include "dispatch/thread_pool.h"

namespace dispatch {

main_queue::main_queue() : queue(0) {}

void main_queue::async(task work) const {
    thread_pool* pool = thread_pool::shared_pool();
    task callback;
    {
        std::lock_guard<std::mutex> lock(pool->main_mutex);
        pool->main_tasks.push_back(std::move(work));
        // A copy, so that the call below neither holds the lock nor races a new setting.
        callback = pool->main_loop_process_callback;
    }
    if (callback)
        callback();
}

}  // namespace dispatch
