// Running totals of the slow work the main thread waits for, read frame by frame by benchmarks.
#pragma once

#include <cstdint>

namespace eng {

// Totals since the process started, for the main thread only: work on the loading or network
// threads is not counted. A reader takes two snapshots and subtracts them.
struct WaitCounters {
    std::int64_t decodeNanos = 0;   // decoding PNG pictures
    std::int64_t decodes = 0;       // pictures decoded
    std::int64_t decodedBytes = 0;  // RGBA bytes they came to
    std::int64_t decodeWaits = 0;   // loads that waited for the loading thread's decode
    std::int64_t decodeWaitNanos = 0;
    std::int64_t fileReads = 0;     // whole files read
    std::int64_t readNanos = 0;     // time reading them
    std::int64_t storeFlushes = 0;  // flushes asked of the key-value store
    std::int64_t storeWrites = 0;   // times the store's file was written
    std::int64_t fileWrites = 0;    // files replaced atomically, the store's among them
    std::int64_t fsyncs = 0;        // syncs of files and folders
    std::int64_t syncNanos = 0;     // time inside those syncs

    // Every field above, for code that treats them all alike.
    static constexpr std::int64_t WaitCounters::*kFields[] = {
        &WaitCounters::decodeNanos, &WaitCounters::decodes,         &WaitCounters::decodedBytes,
        &WaitCounters::decodeWaits, &WaitCounters::decodeWaitNanos, &WaitCounters::fileReads,
        &WaitCounters::readNanos,   &WaitCounters::storeFlushes,    &WaitCounters::storeWrites,
        &WaitCounters::fileWrites,  &WaitCounters::fsyncs,          &WaitCounters::syncNanos,
    };

    WaitCounters operator-(const WaitCounters& earlier) const;
};

// The main thread's totals; read them on the main thread.
const WaitCounters& mainThreadWaits();

// Adds to the main thread's totals; calls made on any other thread are ignored.
void countMainThreadWait(std::int64_t WaitCounters::*counter, std::int64_t amount);

// Nanoseconds on a monotonic clock.
std::int64_t monotonicNanos();

// Adds the time from its construction to its destruction to `counter` (and one to `events`, when
// given) when made on the main thread.
class ScopedWaitTimer {
  public:
    explicit ScopedWaitTimer(std::int64_t WaitCounters::*counter,
                             std::int64_t WaitCounters::*events = nullptr);
    ~ScopedWaitTimer();
    ScopedWaitTimer(const ScopedWaitTimer&) = delete;
    ScopedWaitTimer& operator=(const ScopedWaitTimer&) = delete;

  private:
    std::int64_t WaitCounters::*counter_;
    std::int64_t WaitCounters::*events_;
    std::int64_t start_;
};

}  // namespace eng
