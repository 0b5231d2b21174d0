// The library's wall-clock time follows the engine's clock.
#include "vexa/utils/Utils.h"

#include <gtest/gtest.h>

#include "engine/base/Clock.h"

namespace {

TEST(UtilsTest, TimestampIsTheWallClockInWholeSeconds) {
    eng::Clock::useVirtual(1767225600'999999LL);
    EXPECT_EQ(vexa::utils::Utils::getTimestamp(), 1767225600L);
    eng::Clock::advance(90.5);
    EXPECT_EQ(vexa::utils::Utils::getTimestamp(), 1767225691L);
    eng::Clock::useReal();
}

}  // namespace
