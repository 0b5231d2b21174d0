// Gates and recorders for the task-queue tests: tasks that block on demand and a log of events.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace dispatch_testing {

// How long a waiting helper waits before it gives up, so that a fault fails the test instead
// of hanging it. Never reached when the library works.
constexpr std::chrono::seconds kDeadlockGuard{30};

// Blocks every waiter until opened; stays open.
class Gate {
  public:
    // Notifies under the lock, so that a waiter that then destroys the gate cannot race it.
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        condition_.notify_all();
    }
    // False when the guard ran out first.
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return condition_.wait_for(lock, kDeadlockGuard, [this] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool open_ = false;
};

// Events recorded from any thread, in the order they happened.
class Recorder {
  public:
    // Notifies under the lock, as Gate::open does.
    void record(int event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        condition_.notify_all();
    }
    // False when the guard ran out before `count` events were recorded.
    bool waitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return condition_.wait_for(lock, kDeadlockGuard, [&] { return events_.size() >= count; });
    }
    std::vector<int> events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable condition_;
    std::vector<int> events_;
};

}  // namespace dispatch_testing
