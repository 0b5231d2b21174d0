// Indices are handed out one at a time from a shared counter, so a slow deal holds back only
// its own thread.
#include "solver/ParallelRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace solver {

// Each worker builds one solver and takes the next index from an atomic counter until `count` is
// reached. Meanwhile the calling thread polls and reports progress. The workers hold references to
// this call's locals, so they are joined before it returns. A task must not let an exception
// escape, as that would end the program.
void runInParallel(int count, int threads, long budget,
                   const std::function<void(int index, Solver& solver)>& task,
                   const std::function<void(int done)>& progress) {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        Solver solver(budget);
        for (int index = next++; index < count; index = next++) {
            task(index, solver);
            ++done;
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, threads); ++i) {
        workers.emplace_back(work);
    }
    for (;;) {
        // Short sleeps let the wait end within about a tenth of a second of the last task.
        for (int tick = 0; tick < 10 && done.load() < count; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (done.load() >= count)
            break;
        if (progress)
            progress(done.load());
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (progress)
        progress(count);
}

int hardwareThreads() {
    // The library may report 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace solver
