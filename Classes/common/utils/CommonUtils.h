// Text, number and time helpers shared by every part of the game.
#pragma once

#include <string>
#include <type_traits>

// printf-style formatting into a new string; an empty format gives an empty string, and so
// does a format the C library cannot encode (for example a wide character outside the
// locale). The format is checked against the arguments at compile time.
std::string string_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace utils_detail {
std::string formatUnchecked(const char* fmt, ...);
}  // namespace utils_detail

// The same for a format held in a std::string (not checked against the arguments). Arguments
// go through a C variadic call, so only numbers, enumerations and pointers are taken: pass texts
// as `c_str()` (a std::string argument does not compile instead of printing garbage).
template <class Format, class... Args,
          std::enable_if_t<std::is_same<std::decay_t<Format>, std::string>::value &&
                               std::conjunction<std::is_scalar<Args>...>::value,
                           int> = 0>
std::string string_format(const Format& fmt, Args... args) {
    return utils_detail::formatUnchecked(fmt.c_str(), args...);
}

// Decimal text, with a leading "-" when negative.
std::string int_to_string(int value);
// As a default text stream writes it: at most 6 significant digits, no trailing zeros,
// exponent form for very large or small values (0.5 -> "0.5", 1.0 -> "1", 1234567 ->
// "1.23457e+06").
std::string float_to_string(float value);
// A copy with every byte passed through the C library's toupper (bytes above 127 unchanged
// in the "C" locale).
std::string toUpper(std::string text);
// A new array holding a, then b, then a terminating zero; the caller frees it with delete[].
char* string_concate(const char* a, const char* b);

// Seconds since the epoch, from the engine's wall clock.
long getTimestampInSeconds();
// Seconds * 1000 + microseconds / 1000 of the wall clock, wrapped to 32 bits: only the
// difference of two nearby readings, or a random seed, means anything.
int getTimestampInMilliseconds();
// The local day of the year, 0 to 365.
int getDay();
// The local offset from UTC in whole hours, truncated towards zero (+5:30 gives 5).
int getTimezone();

// Minutes within the hour and seconds, "%02d:%02d"; whole hours are dropped (3725 gives
// "02:05").
std::string formatAsTime(int seconds);
// "m:ss" padded to "mm:ss", with unpadded hours in front when there are any (65 gives
// "01:05", 3725 gives "1:02:05", ten hours "10:00:00").
std::string formatAsHourString(int seconds);
