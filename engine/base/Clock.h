// The one clock seam: frame-loop time, wall-clock time and the local time zone.
#pragma once

#include <cstdint>
#include <ctime>

namespace eng {

// Real by default. A virtual clock stands still until `advance()` moves it, which moves the
// frame loop's time and the wall clock together; tests and the headless host use it.
class Clock {
  public:
    // Seconds on a monotonic scale, for frame intervals.
    static double monotonicSeconds();
    // Wall clock in microseconds since the Unix epoch.
    static std::int64_t wallMicroseconds();
    static std::int64_t wallSeconds() { return wallMicroseconds() / 1000000; }
    // Local time of `epochSeconds`, in the clock's time zone.
    static std::tm localTime(std::time_t epochSeconds);
    // Offset of local time from UTC at `epochSeconds`, in seconds.
    static long utcOffsetSeconds(std::time_t epochSeconds);

    // Switches to a virtual clock that starts at `wallMicros`, with a fixed UTC offset.
    static void useVirtual(std::int64_t wallMicros, long utcOffsetSeconds = 0);
    static void useReal();
    static bool isVirtual();
    // Virtual clock only: moves time forward.
    static void advance(double seconds);
    // Virtual clock only: sets the wall clock (the monotonic time is not changed).
    static void setWallMicroseconds(std::int64_t wallMicros);
    static void setUtcOffsetSeconds(long offset);
};

}  // namespace eng
