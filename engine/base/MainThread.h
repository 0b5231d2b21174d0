// Hands work from worker threads to the main thread, which runs it during a frame.
#pragma once

#include <functional>

namespace eng {

class MainThread {
  public:
    // Marks the calling thread as the main thread (the director does this once).
    static void adoptCurrentThread();
    static bool isCurrent();
    // Queues `task` to run on the main thread; safe from any thread.
    static void post(std::function<void()> task);
    // Runs the queued tasks in order; main thread only. Tasks queued while draining wait for
    // the next call. Returns how many ran.
    static int drain();
    // How many drains have begun: the tasks of one drain all see the same number.
    static unsigned long drainCount();
    static bool hasPending();
};

}  // namespace eng
