// The main thread's wait totals.
#include "engine/base/WaitCounters.h"

#include <chrono>

#include "engine/base/MainThread.h"

namespace eng {
namespace {

WaitCounters& totals() {
    static WaitCounters counters;
    return counters;
}

}  // namespace

WaitCounters WaitCounters::operator-(const WaitCounters& earlier) const {
    WaitCounters difference;
    difference.decodeNanos = decodeNanos - earlier.decodeNanos;
    difference.decodes = decodes - earlier.decodes;
    difference.decodedBytes = decodedBytes - earlier.decodedBytes;
    difference.decodeWaits = decodeWaits - earlier.decodeWaits;
    difference.decodeWaitNanos = decodeWaitNanos - earlier.decodeWaitNanos;
    difference.fileReads = fileReads - earlier.fileReads;
    difference.readNanos = readNanos - earlier.readNanos;
    difference.storeFlushes = storeFlushes - earlier.storeFlushes;
    difference.storeWrites = storeWrites - earlier.storeWrites;
    difference.fileWrites = fileWrites - earlier.fileWrites;
    difference.fsyncs = fsyncs - earlier.fsyncs;
    difference.syncNanos = syncNanos - earlier.syncNanos;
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
    if (!MainThread::isCurrent()) {
        return;
    }
    totals().*counter_ += monotonicNanos() - start_;
    if (events_ != nullptr) {
        totals().*events_ += 1;
    }
}

}  // namespace eng
