// Deals solved on several threads, each thread with a solver of its own.
#pragma once

#include <functional>

#include "solver/Solver.h"

namespace solver {

// Runs `task(index, solver)` for every index below `count` on `threads` threads (at least one)
// and waits for all. `progress(done)` runs on the calling thread about once a second and once
// at the end. Tasks must write only to their own index's results.
void runInParallel(int count, int threads, long budget,
                   const std::function<void(int index, Solver& solver)>& task,
                   const std::function<void(int done)>& progress);

// The hardware's thread count, at least 1.
int hardwareThreads();

}  // namespace solver
