// The worker pool: serial queues, priorities, growth and shutdown, each on a pool of its own.
#include "dispatch/thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "DispatchTestSupport.h"

// Each test makes its pool after everything its tasks touch, so that the pool's destructor has
// joined the workers before that goes away.
namespace {

using dispatch::thread_pool;
using dispatch_testing::Gate;
using dispatch_testing::Recorder;

std::size_t workerCount(thread_pool& pool) {
    std::lock_guard<std::mutex> lock(pool.queues_mutex);
    return pool.workers.size();
}

std::size_t queueCount(thread_pool& pool) {
    std::lock_guard<std::mutex> lock(pool.queues_mutex);
    return pool.queues.size();
}

// The growth rule's cap: at least 2 even on a machine that reports fewer hardware threads.
std::size_t capped(std::size_t byQueues) {
    return std::min<std::size_t>(std::max(std::thread::hardware_concurrency(), 2u), byQueues);
}

TEST(ThreadPoolTest, ASerialQueueRunsItsTasksInPostingOrderAndNeverTwoAtOnce) {
    Gate gate;
    Recorder order;
    std::atomic<int> inFlight{0};
    std::atomic<bool> overlapped{false};
    const int kTasks = 200;
    thread_pool pool;
    // Five busy queues first, so that several workers compete for the serial queue's tasks.
    for (long priority = 100; priority < 105; ++priority)
        pool.push_task_with_priority([&gate] { gate.wait(); }, priority);
    for (int i = 0; i < kTasks; ++i) {
        pool.push_task_with_priority(
            [&, i] {
                if (inFlight.fetch_add(1) != 0)
                    overlapped = true;
                std::this_thread::yield();
                order.record(i);
                inFlight.fetch_sub(1);
            },
            5);
    }
    EXPECT_GE(workerCount(pool), 3u);
    gate.open();

    ASSERT_TRUE(order.waitFor(kTasks));
    std::vector<int> expected(kTasks);
    for (int i = 0; i < kTasks; ++i)
        expected[i] = i;
    EXPECT_EQ(order.events(), expected);
    EXPECT_FALSE(overlapped);
}

TEST(ThreadPoolTest, DifferentPrioritiesRunAtTheSameTime) {
    Gate opened;
    Recorder done;
    thread_pool pool;
    // Deadlocks (and fails on the guard) unless the two queues run in parallel.
    pool.push_task_with_priority([&] { done.record(opened.wait() ? 1 : -1); }, 1);
    pool.push_task_with_priority(
        [&] {
            opened.open();
            done.record(2);
        },
        2);
    ASSERT_TRUE(done.waitFor(2));
    std::vector<int> events = done.events();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<int>{1, 2}));
}

TEST(ThreadPoolTest, AFreeWorkerTakesTheHighestPriorityFirst) {
    Gate first;
    Gate second;
    Recorder order;
    thread_pool pool;
    pool.push_task_with_priority([&first] { first.wait(); }, 5);
    pool.push_task_with_priority([&second] { second.wait(); }, 6);
    EXPECT_EQ(workerCount(pool), 2u);  // both busy
    pool.push_task_with_priority([&order] { order.record(1); }, 1);
    pool.push_task_with_priority([&order] { order.record(9); }, 9);
    EXPECT_EQ(workerCount(pool), 2u);  // four queues still give two workers

    first.open();  // one worker comes free while 1 and 9 wait
    ASSERT_TRUE(order.waitFor(2));
    EXPECT_EQ(order.events(), (std::vector<int>{9, 1}));
    second.open();
}

struct GrowthCase {
    std::size_t queues;
    std::size_t workersByQueues;
};

TEST(ThreadPoolTest, WorkersGrowWithTheNaturalLogarithmOfTheQueueCount) {
    const GrowthCase cases[] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}, {12, 3}, {13, 4}, {33, 4}, {34, 5}};
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.queues);
        Gate gate;
        thread_pool pool;
        for (std::size_t i = 0; i < c.queues; ++i)
            pool.push_task_with_priority([&gate] { gate.wait(); }, static_cast<long>(i));
        EXPECT_EQ(workerCount(pool), capped(c.workersByQueues));
        gate.open();
    }
}

TEST(ThreadPoolTest, AQueueLeavesTheTableWithItsLastTaskWhileWorkersStay) {
    Gate gate;
    Recorder done;
    thread_pool pool;
    pool.push_task_with_priority([&gate] { gate.wait(); }, 1);
    for (int i = 0; i < 10; ++i)
        pool.push_task_with_priority([&done, i] { done.record(i); }, 1);
    EXPECT_EQ(workerCount(pool), 1u) << "posts to one queue start one worker";
    pool.push_task_with_priority([&done] { done.record(100); }, 2);
    EXPECT_EQ(workerCount(pool), 2u);

    gate.open();
    ASSERT_TRUE(done.waitFor(11));
    // The last task's queue is dropped just after it returns.
    for (auto until = std::chrono::steady_clock::now() + dispatch_testing::kDeadlockGuard;
         queueCount(pool) != 0 && std::chrono::steady_clock::now() < until;)
        std::this_thread::yield();
    EXPECT_EQ(queueCount(pool), 0u);
    EXPECT_EQ(workerCount(pool), 2u);
}

TEST(ThreadPoolTest, ShutdownWaitsForTheRunningTaskAndDropsTheQueuedOnes) {
    Recorder ran;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> queuedHolds = token;
    auto pool = std::make_unique<thread_pool>();
    thread_pool* raw = pool.get();
    pool->push_task_with_priority(
        [raw, &ran] {
            ran.record(1);
            while (!raw->stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ran.record(2);
        },
        1);
    pool->push_task_with_priority([&ran, token] { ran.record(3); }, 1);
    token.reset();
    pool->push_task_with_priority([&ran] { ran.record(4); }, 2);  // runs on a second worker
    ASSERT_TRUE(ran.waitFor(2));
    EXPECT_EQ(workerCount(*pool), 2u);

    pool.reset();  // one worker busy, one idle: both end and are joined
    std::vector<int> events = ran.events();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(queuedHolds.expired()) << "a dropped task is destroyed with the pool";
}

}  // namespace
