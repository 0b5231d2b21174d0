// The worker loop: wait for a job, run it outside the lock, repeat until stopped.
#include "engine/resources/LoadingThread.h"

namespace eng {

LoadingThread::~LoadingThread() {
    {
        // Setting the flag under the lock keeps it from falling between the worker's check and its
        // wait, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        // Joined after the lock is released, since the worker needs the mutex to see the flag.
        thread_.join();
    }
}

void LoadingThread::run(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Checked under the lock, so two first callers cannot both start a thread.
        if (!thread_.joinable()) {
            thread_ = std::thread(&LoadingThread::work, this);
        }
    }
    wake_.notify_one();
}

void LoadingThread::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so that other threads, and the job itself, can queue more.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace eng
