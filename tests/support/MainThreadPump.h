// Runs the main thread's queue until a condition holds, for tests that wait on other threads.
#pragma once

#include <functional>

namespace testing_support {

// Drains eng::MainThread over and over, with short sleeps, until `done()` is true or
// `realTimeoutSeconds` of real time have passed (the engine's virtual clock plays no part).
// Returns whether `done()` became true. Call it on the main thread.
bool pumpMainThreadUntil(const std::function<bool()>& done, double realTimeoutSeconds);

}  // namespace testing_support
