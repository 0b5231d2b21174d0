// The host's main loop and the pool's stop switch, in a child process: stopping cannot be undone.
#include "dispatch/dispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>

namespace {

enum ChildExit { kClean = 0, kWrongPasses = 2, kRanAfterExit = 3, kNotStopped = 4 };

// Runs in the child: main_loop until a task calls exit, then posts work that must never run.
// The pool is destroyed (its workers joined) while the child exits, so a task that ran would
// have ended the child with kRanAfterExit first.
[[noreturn]] void mainLoopThenExit() {
    // One worker exists and is idle by the time the pool stops.
    std::promise<void> warmedUp;
    dispatch::queue(4).async([&warmedUp] { warmedUp.set_value(); });
    warmedUp.get_future().wait();

    int passes = 0;
    int callbacks = 0;
    dispatch::set_main_loop_process_callback([&callbacks] { ++callbacks; });
    dispatch::main_loop([&passes] {
        if (++passes == 3)
            dispatch::exit();
    });
    if (passes != 3 || callbacks != 3)
        std::_Exit(kWrongPasses);
    if (!dispatch::thread_pool::shared_pool()->stop)
        std::_Exit(kNotStopped);

    dispatch::queue(4).async([] { std::_Exit(kRanAfterExit); });  // wakes the idle worker
    dispatch::queue(5).async([] { std::_Exit(kRanAfterExit); });  // a new queue
    std::exit(kClean);
}

TEST(DispatchExitTest, MainLoopRunsUntilExitAndWorkersThenRunNothing) {
    const std::string previous = GTEST_FLAG_GET(death_test_style);
    // A fresh process: this test's own pool is then the only one that stops.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(mainLoopThenExit(), ::testing::ExitedWithCode(kClean), "");
    GTEST_FLAG_SET(death_test_style, previous);
}

}  // namespace
