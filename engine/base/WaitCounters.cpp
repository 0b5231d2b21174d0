// The main thread's wait totals.
#include "engine/base/WaitCounters.h"

#include <chrono>
#include <iterator>

#include "engine/base/MainThread.h"

namespace eng {
namespace {

WaitCounters& totals() {
    static WaitCounters counters;
    return counters;
}

}  // namespace

// A field left out of the list would be skipped silently.
static_assert(sizeof(WaitCounters) == std::size(WaitCounters::kFields) * sizeof(std::int64_t),
              "WaitCounters::kFields names every field");

WaitCounters WaitCounters::operator-(const WaitCounters& earlier) const {
    WaitCounters difference;
    for (std::int64_t WaitCounters::*field : kFields) {
        difference.*field = this->*field - earlier.*field;
    }
    return difference;
}

const WaitCounters& mainThreadWaits() {
    return totals();
}

void countMainThreadWait(std::int64_t WaitCounters::*counter, std::int64_t amount) {
    if (MainThread::isCurrent()) {
        totals().*counter += amount;
    }
}

std::int64_t monotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ScopedWaitTimer::ScopedWaitTimer(std::int64_t WaitCounters::*counter,
                                 std::int64_t WaitCounters::*events)
    : counter_(counter), events_(events), start_(monotonicNanos()) {}

ScopedWaitTimer::~ScopedWaitTimer() {
    countMainThreadWait(counter_, monotonicNanos() - start_);
    if (events_ != nullptr) {
        countMainThreadWait(events_, 1);
    }
}

}  // namespace eng
