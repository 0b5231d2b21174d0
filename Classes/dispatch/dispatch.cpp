// The main-thread list's runner, the main loop and the pool's stop switch.
#include "dispatch/dispatch.h"

#include <mutex>
#include <utility>

namespace dispatch {

// Lets the calling thread work through the shared pool's main-thread list, and sets the pool's
// stop flag and post callback.
void process_main_loop() {
    thread_pool* pool = thread_pool::shared_pool();
    for (;;) {
        task work;
        {
            std::lock_guard<std::mutex> lock(pool->main_mutex);
            if (pool->main_tasks.empty())
                return;
            // Moved out under the lock but run after its release: a task may post to the main
            // list, which takes the same mutex and would otherwise deadlock.
            work = std::move(pool->main_tasks.front());
            pool->main_tasks.pop_front();
        }
        work();
    }
}

void main_loop(task work) {
    const std::shared_ptr<queue> main = queue::main_queue();
    thread_pool* pool = thread_pool::shared_pool();
    // Tested between passes only, so a pass that calls exit still empties the list.
    while (!pool->stop) {
        main->async(work);
        process_main_loop();
    }
}

void exit() {
    thread_pool* pool = thread_pool::shared_pool();
    std::lock_guard<std::mutex> lock(pool->queues_mutex);
    pool->stop = true;
}

void set_main_loop_process_callback(task callback) {
    thread_pool* pool = thread_pool::shared_pool();
    std::lock_guard<std::mutex> lock(pool->main_mutex);
    pool->main_loop_process_callback = std::move(callback);
}

}  // namespace dispatch
