// One worker thread that runs jobs one after another, in the order they were given.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

// The thread starts with the first job. Jobs run off the main thread, so they must not touch
// reference counts, the autorelease pool or the scene graph; they hand results back with
// MainThread::post. Destroying the object drops the jobs not yet started, waits for the one
// running and joins the thread.
class LoadingThread {
  public:
    LoadingThread() = default;
    ~LoadingThread();
    LoadingThread(const LoadingThread&) = delete;
    LoadingThread& operator=(const LoadingThread&) = delete;

    // Queues `job`; safe from any thread.
    void run(std::function<void()> job);

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace eng
