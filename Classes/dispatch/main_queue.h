// The queue of tasks that the host's own main loop runs.
#pragma once

#include "dispatch/queue.h"

namespace dispatch {

// Priority 0. Its tasks go to the shared pool's main-thread list, which
// dispatch::process_main_loop runs on the calling thread; no worker touches them.
class main_queue : public queue {
  public:
    main_queue();

    // Appends `work` to the main-thread list, then calls the main-loop process callback when
    // one is set (dispatch::set_main_loop_process_callback), on the posting thread and without
    // any lock held. Any thread may post.
    void async(task work) const override;
};

}  // namespace dispatch
