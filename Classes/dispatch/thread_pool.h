// The process-wide pool of worker threads that runs the serial queues, and the main-thread list.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "dispatch/queue_impl.h"
#include "dispatch/task.h"

namespace dispatch {

// Workers are started on demand as queues get work and are never removed: with q queues in the
// table the pool grows to min(max(hardware threads, 2), round(ln q + 1)) workers (1 queue: 1,
// 2 to 4: 2, 5 to 12: 3, 13 to 33: 4). A queue is in the table from its first pending task until
// its last one has finished.
//
// Shutdown: once `stop` is set, each worker ends when it next looks for work (after the task it
// runs); tasks still queued are dropped, unrun. The destructor sets `stop`, wakes every worker
// and waits for each to end, so a long task delays it.
//
// The fields are open for the library's own functions and for inspection; each states its lock.
class thread_pool {
  public:
    thread_pool();
    virtual ~thread_pool();
    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;

    // The process-wide pool, made on the first call (once, also when threads race to it) and
    // destroyed at process exit.
    static thread_pool* shared_pool();

    // Appends `work` to the queue of `priority` (entering a new queue when there is none), adds
    // workers up to the limit and wakes one idle worker. Any thread.
    void push_task_with_priority(task work, long priority);

    // The caller holds `queues_mutex` for these three.
    // The queue of the highest priority that is not running; false when there is none.
    bool get_free_queue(std::shared_ptr<queue_impl>& found) const;
    // Marks the queue running.
    void start_task_in_queue(const std::shared_ptr<queue_impl>& target);
    // Starts one more worker thread and keeps it.
    void add_worker();

    // Takes `queues_mutex` itself: marks the queue free, drops it from the table when it has no
    // task left, then wakes one idle worker.
    void stop_task_in_queue(const std::shared_ptr<queue_impl>& target);

    // Shutdown requested. Written under `queues_mutex`; atomic so that dispatch::main_loop may
    // read it without the lock.
    std::atomic<bool> stop{false};
    // Guards `queues`, every queue's tasks and running flag, and `workers`.
    std::mutex queues_mutex;
    // Priority to queue, for the queues that have work.
    std::map<long, std::shared_ptr<queue_impl>> queues;
    // Guards `main_tasks` and `main_loop_process_callback`.
    std::mutex main_mutex;
    // The main-thread list, first in, first out.
    std::deque<task> main_tasks;
    // Idle workers wait here, with `queues_mutex`.
    std::condition_variable queue_condition;
    std::vector<std::thread> workers;
    // Called after each post to the main queue; empty when made.
    task main_loop_process_callback;

  private:
    // The body of each worker thread.
    void worker_loop();
};

}  // namespace dispatch
