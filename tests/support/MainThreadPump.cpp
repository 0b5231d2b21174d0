// Real-time bounded draining of the main thread's queue.
#include "support/MainThreadPump.h"

#include <chrono>
#include <thread>

#include "engine/base/MainThread.h"

namespace testing_support {

// Alternates between draining the queue and testing the condition, so even a timeout of zero gives
// one drain and one test. The cast is needed because a duration in fractional seconds does not
// convert implicitly to the clock's whole ticks.
bool pumpMainThreadUntil(const std::function<bool()>& done, double realTimeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(realTimeoutSeconds));
    for (;;) {
        eng::MainThread::drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
