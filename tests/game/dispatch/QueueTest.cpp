// Queue handles on the shared pool, and the main-thread list with its process callback.
#include "dispatch/dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "DispatchTestSupport.h"

namespace {

using dispatch_testing::Recorder;

// The posts alternate between the two handles, even numbers through one and odd through the other.
// If each handle had a queue of its own, two workers could mix the numbers, so the exact order 0
// to 49 shows that equal priorities share one queue.
TEST(QueueTest, HandlesOfOnePriorityShareOneSerialQueueOnAWorker) {
    const dispatch::queue first(7);
    const dispatch::queue second(7);
    Recorder order;
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < 50; ++i) {
        (i % 2 == 0 ? first : second).async([&, i] {
            // Set before the event is recorded, so once waitFor(50) has returned, every task has
            // made this check and the flag is final.
            if (std::this_thread::get_id() == caller)
                onCaller = true;
            order.record(i);
        });
    }
    ASSERT_TRUE(order.waitFor(50));
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(i);
    EXPECT_EQ(order.events(), expected);
    EXPECT_FALSE(onCaller);
}

// Tests of the main-thread list leave it empty and without a callback.
class MainQueueTest : public ::testing::Test {
  protected:
    // The callback goes first: it may hold references to locals of the test body, which are gone
    // by now, and a task that posts while the list is drained would otherwise call it.
    void TearDown() override {
        dispatch::set_main_loop_process_callback(nullptr);
        dispatch::process_main_loop();
    }
};

// Posting alone runs nothing, one process_main_loop call runs all three tasks, and a second call
// finds none left. Plain, unlocked locals are enough because the tasks run on the thread that
// drains the list.
TEST_F(MainQueueTest, MainTasksWaitForTheHostAndRunInPostingOrder) {
    const std::shared_ptr<dispatch::queue> main = dispatch::queue::main_queue();
    EXPECT_EQ(main->priority, 0);
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    bool onCaller = true;
    for (int i = 0; i < 3; ++i) {
        main->async([&, i] {
            // The && keeps the flag false once any task has run on another thread.
            onCaller = onCaller && std::this_thread::get_id() == caller;
            order.push_back(i);
        });
    }
    EXPECT_TRUE(order.empty());
    dispatch::process_main_loop();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onCaller);
    dispatch::process_main_loop();
    EXPECT_EQ(order.size(), 3u);
}

// The nested post is queued, not run on the spot, so 2 comes before 3. The drain must also look
// for new tasks until the list is empty: one that ran only the tasks present at its start would
// leave 3 behind.
TEST_F(MainQueueTest, ATaskPostedByAMainTaskRunsInTheSameCall) {
    const std::shared_ptr<dispatch::queue> main = dispatch::queue::main_queue();
    std::vector<int> order;
    main->async([&] {
        order.push_back(1);
        main->async([&] { order.push_back(3); });
        order.push_back(2);
    });
    dispatch::process_main_loop();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainQueueTest, TheCallbackFollowsEachPostWithoutALockHeld) {
    int callbacks = 0;
    std::vector<int> ran;
    // The host's usual callback drains the list; it could not if the post still held the lock.
    dispatch::set_main_loop_process_callback([&] {
        // The callback runs inside async on the posting thread, which is why the counts and
        // results can be checked right after each post without waiting.
        ++callbacks;
        dispatch::process_main_loop();
    });
    const std::shared_ptr<dispatch::queue> main = dispatch::queue::main_queue();
    main->async([&] { ran.push_back(1); });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    main->async([&] { ran.push_back(2); });
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // Without a callback a post only queues its task, so 3 stays in the list until the explicit
    // drain below.
    dispatch::set_main_loop_process_callback(nullptr);
    main->async([&] { ran.push_back(3); });
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(ran.size(), 2u);
    dispatch::process_main_loop();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainQueueTest, PostsFromManyThreadsEachArriveOnceInTheirOrder) {
    const int kThreads = 4;
    const int kPerThread = 250;
    // Atomic because the callback runs on the posting threads. The `seen` lists need no lock: only
    // this thread drains, so only it appends to them.
    std::atomic<int> callbacks{0};
    dispatch::set_main_loop_process_callback([&callbacks] { ++callbacks; });
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&seen, t] {
            const std::shared_ptr<dispatch::queue> main = dispatch::queue::main_queue();
            for (int i = 0; i < kPerThread; ++i)
                main->async([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Drained while the posters run, then once more after they are done.
    for (int pass = 0; pass < 100; ++pass)
        dispatch::process_main_loop();
    for (std::thread& poster : posters)
        poster.join();
    // After the joins no further post can arrive, so this drain is sure to take whatever the
    // earlier passes missed.
    dispatch::process_main_loop();

    EXPECT_EQ(callbacks, kThreads * kPerThread);
    std::vector<int> expected;
    for (int i = 0; i < kPerThread; ++i)
        expected.push_back(i);
    // Order is checked within each thread only; how the posts of different threads interleave is
    // left open.
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(seen[t], expected) << "thread " << t;
}

TEST_F(MainQueueTest, MainTasksPostedFromAWorkerRunOnTheHostThread) {
    Recorder posted;
    dispatch::queue(3).async([&posted] {
        dispatch::queue::main_queue()->async([&posted] { posted.record(2); });
        // Recorded after the post, so when waitFor(1) returns the main task is already in the list
        // and the drain below cannot miss it. Had the worker run that task itself while posting, 2
        // would come before 1.
        posted.record(1);
    });
    ASSERT_TRUE(posted.waitFor(1));
    dispatch::process_main_loop();
    EXPECT_EQ(posted.events(), (std::vector<int>{1, 2}));
}

}  // namespace
