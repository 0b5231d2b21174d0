// The worker threads' loop, the growth rule and the shutdown of the pool.
#include "dispatch/thread_pool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dispatch {
namespace {

std::size_t worker_limit(std::size_t queue_count) {
    // Asked once: the answer does not change while the process runs.
    static const std::size_t hardware = std::thread::hardware_concurrency();
    const auto by_queues =
        static_cast<std::size_t>(std::lround(std::log(static_cast<double>(queue_count)) + 1.0));
    return std::min(std::max<std::size_t>(hardware, 2), by_queues);
}

}  // namespace

thread_pool::thread_pool() = default;

thread_pool::~thread_pool() {
    {
        std::lock_guard<std::mutex> lock(queues_mutex);
        stop = true;
    }
    queue_condition.notify_all();
    // Taken out under the lock one at a time: a task finishing now may still post, and a post
    // may add a worker (which ends at once) while this loop runs.
    for (;;) {
        std::thread worker;
        {
            std::lock_guard<std::mutex> lock(queues_mutex);
            if (workers.empty())
                break;
            worker = std::move(workers.back());
            workers.pop_back();
        }
        // A task that ends the process runs this on its own worker, which cannot join itself.
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
}

thread_pool* thread_pool::shared_pool() {
    static thread_pool pool;
    return &pool;
}

void thread_pool::push_task_with_priority(task work, long priority) {
    {
        std::lock_guard<std::mutex> lock(queues_mutex);
        std::shared_ptr<queue_impl>& entry = queues[priority];
        if (!entry)
            entry = std::make_shared<queue_impl>(priority);
        entry->tasks.push_back(std::move(work));
        const std::size_t limit = worker_limit(queues.size());
        while (workers.size() < limit)
            add_worker();
    }
    queue_condition.notify_one();
}

bool thread_pool::get_free_queue(std::shared_ptr<queue_impl>& found) const {
    for (auto it = queues.rbegin(); it != queues.rend(); ++it) {
        if (!it->second->running) {
            found = it->second;
            return true;
        }
    }
    return false;
}

void thread_pool::start_task_in_queue(const std::shared_ptr<queue_impl>& target) {
    target->running = true;
}

void thread_pool::stop_task_in_queue(const std::shared_ptr<queue_impl>& target) {
    {
        std::lock_guard<std::mutex> lock(queues_mutex);
        target->running = false;
        // While it ran the table entry of its priority was this queue: nothing else drops it.
        if (target->tasks.empty())
            queues.erase(target->priority);
    }
    queue_condition.notify_one();
}

void thread_pool::add_worker() {
    workers.emplace_back(&thread_pool::worker_loop, this);
}

void thread_pool::worker_loop() {
    std::unique_lock<std::mutex> lock(queues_mutex);
    for (;;) {
        std::shared_ptr<queue_impl> found;
        queue_condition.wait(lock, [&] { return stop || get_free_queue(found); });
        if (stop)
            return;
        {
            task work = std::move(found->tasks.front());
            found->tasks.pop_front();
            start_task_in_queue(found);
            lock.unlock();
            work();
            // `work` and what it holds are destroyed here, before the queue is free again.
        }
        stop_task_in_queue(found);
        lock.lock();
    }
}

}  // namespace dispatch
