// A mutex-guarded queue of tasks for the main thread.
#include "engine/base/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    unsigned long drains = 0;
    // Apart from the lock: isCurrent is asked on every counted read, decode and flush.
    std::atomic<std::thread::id> mainId{std::this_thread::get_id()};
};

Queue& queue() {
    static Queue instance;
    return instance;
}

}  // namespace

void MainThread::adoptCurrentThread() {
    queue().mainId.store(std::this_thread::get_id());
}

bool MainThread::isCurrent() {
    return queue().mainId.load() == std::this_thread::get_id();
}

void MainThread::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().tasks.push_back(std::move(task));
}

int MainThread::drain() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(queue().mutex);
        tasks.swap(queue().tasks);
        ++queue().drains;
    }
    for (auto& task : tasks) {
        task();
    }
    return static_cast<int>(tasks.size());
}

unsigned long MainThread::drainCount() {
    std::lock_guard<std::mutex> lock(queue().mutex);
    return queue().drains;
}

bool MainThread::hasPending() {
    std::lock_guard<std::mutex> lock(queue().mutex);
    return !queue().tasks.empty();
}

}  // namespace eng
