// The task-queue library: serial queues by priority on a pool of worker threads, and a list of
// tasks for the host's own main loop.
#pragma once

#include "dispatch/main_queue.h"
#include "dispatch/queue.h"
#include "dispatch/task.h"
#include "dispatch/thread_pool.h"

namespace dispatch {

// Runs the main-thread list on the calling thread until it is empty, each task without any lock
// held; tasks that these tasks post to the main queue run in the same call.
void process_main_loop();

// Until dispatch::exit: posts `work` to a main queue (which calls the process callback), then
// runs process_main_loop. So `work` runs once per pass on the calling thread; the loop does not
// sleep between passes.
void main_loop(task work);

// Asks the shared pool to stop: workers end when they next look for work and queued tasks are
// not run. Idle workers are not woken (they end at the next post or at process exit); the main
// list is not affected, and main_loop returns after its current pass. Cannot be undone.
void exit();

// Stores the callable that each post to a main queue calls afterwards, on the posting thread
// (a host uses it to schedule process_main_loop on its own main thread); empty for none.
void set_main_loop_process_callback(task callback);

}  // namespace dispatch
