// Real and virtual time behind one interface.
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace eng {
namespace {

// Keeps the virtual clock's state in one process-wide set of atomics. The time and zone readers
// check the active flag first and fall back to the system clocks or time zone when it is off. Each
// field is atomic by itself but the set is not, so another thread can see one field change before
// the next.
struct VirtualTime {
    std::atomic<bool> active{false};
    std::atomic<double> monotonic{0.0};
    std::atomic<std::int64_t> wallMicros{0};
    std::atomic<long> utcOffset{0};
};

VirtualTime& virtualTime() {
    static VirtualTime time;
    return time;
}

}  // namespace

double Clock::monotonicSeconds() {
    if (virtualTime().active)
        return virtualTime().monotonic;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

std::int64_t Clock::wallMicroseconds() {
    if (virtualTime().active)
        return virtualTime().wallMicros;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

std::tm Clock::localTime(std::time_t epochSeconds) {
    std::tm result{};
    if (virtualTime().active) {
        // Adding the offset and splitting the sum as UTC makes the result independent of the
        // machine's time zone: epoch 0 with an offset of 3600 gives 01:00:00 on 1 January 1970.
        std::time_t shifted = epochSeconds + virtualTime().utcOffset;
        gmtime_r(&shifted, &result);
        result.tm_isdst = 0;
    } else {
        localtime_r(&epochSeconds, &result);
    }
    return result;
}

long Clock::utcOffsetSeconds(std::time_t epochSeconds) {
    if (virtualTime().active)
        return virtualTime().utcOffset;
    std::tm local{};
    localtime_r(&epochSeconds, &local);
    // The offset is positive east of UTC and includes any daylight saving in force at that moment.
    return local.tm_gmtoff;
}

void Clock::useVirtual(std::int64_t wallMicros, long utcOffsetSeconds) {
    VirtualTime& time = virtualTime();
    time.monotonic = 0.0;
    time.wallMicros = wallMicros;
    time.utcOffset = utcOffsetSeconds;
    // Set last, so when switching from real time a thread that sees the flag also sees the
    // starting values.
    time.active = true;
}

void Clock::useReal() {
    virtualTime().active = false;
}

bool Clock::isVirtual() {
    return virtualTime().active;
}

void Clock::advance(double seconds) {
    VirtualTime& time = virtualTime();
    time.monotonic = time.monotonic + seconds;
    // Each call rounds to a whole microsecond: a step of 1/60 s adds 16667, so sixty steps add
    // 1000020 here and about 1.0 s to the monotonic time.
    time.wallMicros += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void Clock::setWallMicroseconds(std::int64_t wallMicros) {
    virtualTime().wallMicros = wallMicros;
}

void Clock::setUtcOffsetSeconds(long offset) {
    virtualTime().utcOffset = offset;
}

}  // namespace eng
