// Text, number and time helpers.
#include "common/utils/CommonUtils.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Clock.h"

namespace {

// Runs tables of inputs through free helper functions and compares the results with exact texts or
// numbers. The formatting helpers need no setup and are called directly. The timestamp, day and
// timezone helpers read the engine clock, so their tests first set it to a fixed instant through
// ClockTest. One test asks the compiler whether a string_format call is valid at all, because a
// wrong argument type must be refused before the program runs.
TEST(StringFormat, FormatsWhateverLengthTheTextNeeds) {
    // Forty characters out of a two-character format: the length of the result cannot be judged
    // from the length of the format.
    const std::string forty(40, 'x');
    // A format held in a std::string and not written as a literal, to cover that way of calling
    // too.
    const std::string keyFormat = "level_%d_%s";
    const std::string emptyFormat;
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {string_format("%d", 12345), "12345"},  // longer than twice the format
        {string_format("%s", forty.c_str()), forty},
        {string_format("%02d:%02d", 2, 5), "02:05"},
        {string_format("%s:%s", "session-token", "abc"), "session-token:abc"},
        {string_format("%.2f%%", 12.5), "12.50%"},
        {string_format("plain"), "plain"},
        {string_format(emptyFormat), ""},
        {string_format(keyFormat, 7, "stars"), "level_7_stars"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

// Whether string_format takes these arguments.
template <class Void, class... Args>
struct Formattable : std::false_type {};
// Chosen only if the call inside decltype compiles; otherwise the compiler drops it and the
// false_type above remains. void_t yields void, so every use must pass void as the first argument
// or this version never matches.
template <class... Args>
struct Formattable<std::void_t<decltype(string_format(std::declval<Args>()...))>, Args...>
    : std::true_type {};

TEST(StringFormat, FormatTextTakesOnlyArgumentsAVariadicCallCanCarry) {
    // The extra parentheses are needed: without them the macro would split its argument at the
    // template's commas.
    EXPECT_TRUE((Formattable<void, std::string, int, double, const char*>::value));
    // A char array is accepted because it decays to a pointer when passed on.
    EXPECT_TRUE((Formattable<void, const std::string&, const char(&)[6]>::value));
    // A std::string pushed through "..." would be read as a pointer by "%s".
    EXPECT_FALSE((Formattable<void, std::string, std::string>::value));
    // The refusal holds for every argument after the format, not just the first one.
    EXPECT_FALSE((Formattable<void, const std::string&, int, const std::string&>::value));
}

TEST(StringFormat, EncodingErrorGivesEmptyText) {
    // In the "C" locale a wide character above 127 cannot be written: vsnprintf fails.
    EXPECT_EQ(string_format("a%lcb", static_cast<wint_t>(0x20AC)), "");
}

TEST(NumberText, IntegersAndFloats) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Floats are written with six significant digits and no trailing zeros: 1234567 becomes
    // 1.23457e+06 and 1.0 becomes 1. Small values switch to an exponent below 0.0001.
    const Case cases[] = {
        {int_to_string(0), "0"},
        {int_to_string(-42), "-42"},
        {int_to_string(2147483647), "2147483647"},
        {float_to_string(0.5f), "0.5"},
        {float_to_string(1.0f), "1"},
        {float_to_string(1234567.0f), "1.23457e+06"},
        {float_to_string(1.25f), "1.25"},
        {float_to_string(-3.0f), "-3"},
        {float_to_string(0.0001f), "0.0001"},
        {float_to_string(0.00001f), "1e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(TextHelpers, UpperCaseAndConcatenation) {
    // The last letter is two UTF-8 bytes, 0xC3 and 0xA9. Only ASCII letters change; touching
    // either byte would break the character.
    EXPECT_EQ(toUpper("10 jack q\xc3\xa9"), "10 JACK Q\xc3\xa9");
    EXPECT_EQ(toUpper(""), "");
    // The result is a new array that the caller owns, so it goes into unique_ptr<char[]>, which
    // frees it with delete[].
    std::unique_ptr<char[]> joined(string_concate("sound/", "card_placement.mp4"));
    EXPECT_STREQ(joined.get(), "sound/card_placement.mp4");
    std::unique_ptr<char[]> empty(string_concate("", ""));
    EXPECT_STREQ(empty.get(), "");
}

TEST(TimeText, ClockFormats) {
    struct Case {
        int seconds;
        const char* time;
        const char* hours;
    };
    // The first format drops whole hours, so 3600 s reads 00:00. The second adds hours only when
    // there are some and does not stop at a day: 90061 = 25 * 3600 + 61 gives 25:01:01.
    const Case cases[] = {
        {0, "00:00", "00:00"},      {59, "00:59", "00:59"},       {65, "01:05", "01:05"},
        {600, "10:00", "10:00"},    {3599, "59:59", "59:59"},     {3600, "00:00", "1:00:00"},
        {3725, "02:05", "1:02:05"}, {36000, "00:00", "10:00:00"}, {90061, "01:01", "25:01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatAsTime(c.seconds), c.time) << c.seconds;
        EXPECT_EQ(formatAsHourString(c.seconds), c.hours) << c.seconds;
    }
}

class ClockTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so a fixed instant cannot leak into the tests that
    // follow.
    void TearDown() override { eng::Clock::useReal(); }
};

TEST_F(ClockTest, TimestampsReadTheEngineClock) {
    // 2024-03-01 12:00:00.987654 UTC
    eng::Clock::useVirtual(1709294400987654LL);
    // The fraction .987654 is cut off, not rounded up to the next second.
    EXPECT_EQ(getTimestampInSeconds(), 1709294400L);
    // 1709294400987 wrapped to 32 bits.
    EXPECT_EQ(getTimestampInMilliseconds(),
              static_cast<int>(1709294400987LL - 398LL * 4294967296LL));
    // The reading here is -102582821. A quarter of a second later it is still far from a wrap, so
    // plain int subtraction is enough.
    int before = getTimestampInMilliseconds();
    eng::Clock::advance(0.25);
    EXPECT_EQ(getTimestampInMilliseconds() - before, 250);
}

TEST_F(ClockTest, MillisecondsWrapWithoutBreakingNearbyDifferences) {
    // Just below a multiple of 2^32 milliseconds: the reading wraps from INT_MAX to INT_MIN.
    const long long wrapMillis = 2147483647LL + 3LL * 4294967296LL;
    // The virtual clock is set in microseconds, hence the factor of 1000.
    eng::Clock::useVirtual(wrapMillis * 1000);
    int before = getTimestampInMilliseconds();
    EXPECT_EQ(before, 2147483647);
    eng::Clock::advance(0.002);
    int after = getTimestampInMilliseconds();
    // 2147483647 + 2 is 2147483649, which is 2^32 too large for the negative half: 2147483649 -
    // 4294967296 = -2147483647.
    EXPECT_EQ(after, -2147483647);
    // Subtracting the ints directly would overflow, which is undefined. Unsigned arithmetic works
    // modulo 2^32 and gives 2.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned>(after) - static_cast<unsigned>(before)), 2);
}

TEST_F(ClockTest, DayAndTimezoneFollowTheLocalOffset) {
    struct Case {
        long long wallSeconds;
        long offset;
        int day;
        int zone;
    };
    // Days count from 0 on 1 January: 31 + 29 puts 1 March 2024 at 60. The zone is the offset in
    // whole hours, cut towards zero, so 5.5 becomes 5 and -9.5 becomes -9.
    const Case cases[] = {
        {1709294400, 0, 60, 0},         // 1 March 2024 (leap year), noon UTC
        {1704067199, 0, 364, 0},        // 31 December 2023, 23:59:59 UTC
        {1704067199, 3600, 0, 1},       // already 1 January in UTC+1
        {1735603200, 19800, 365, 5},    // 31 December 2024 in UTC+5:30: day 365
        {1704067200, -34200, 364, -9},  // UTC-9:30, still 31 December
        {1704067200, -1800, 364, 0},    // UTC-0:30 truncates to 0
    };
    for (const Case& c : cases) {
        // The instant stays in UTC; the offset in seconds is passed beside it and decides which
        // local day it falls on.
        eng::Clock::useVirtual(c.wallSeconds * 1000000, c.offset);
        EXPECT_EQ(getDay(), c.day) << c.wallSeconds << " " << c.offset;
        EXPECT_EQ(getTimezone(), c.zone) << c.wallSeconds << " " << c.offset;
    }
}

}  // namespace
