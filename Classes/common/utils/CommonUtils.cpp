// Text, number and time helpers; time comes from the engine's clock seam so tests can set it.
#include "common/utils/CommonUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <vector>

#include "engine/base/Clock.h"

namespace {

// Formats into a buffer of twice the format's length and, when the text does not fit, once
// more into a buffer of exactly the size it needs.
std::string formatList(const char* fmt, va_list args) {
    std::vector<char> buffer(std::max<std::size_t>(1, 2 * std::strlen(fmt)));
    while (true) {
        va_list attempt;
        va_copy(attempt, args);
        int needed = std::vsnprintf(buffer.data(), buffer.size(), fmt, attempt);
        va_end(attempt);
        // A negative length is an encoding error: growing the buffer would never help.
        if (needed < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(needed) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(needed));
        }
        buffer.resize(static_cast<std::size_t>(needed) + 1);
    }
}

std::time_t nowInSeconds() {
    return static_cast<std::time_t>(eng::Clock::wallSeconds());
}

}  // namespace

std::string string_format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatList(fmt, args);
    va_end(args);
    return text;
}

std::string utils_detail::formatUnchecked(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatList(fmt, args);
    va_end(args);
    return text;
}

std::string int_to_string(int value) {
    return std::to_string(value);
}

std::string float_to_string(float value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

std::string toUpper(std::string text) {
    for (char& byte : text) {
        byte = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
    }
    return text;
}

char* string_concate(const char* a, const char* b) {
    std::size_t lengthA = std::strlen(a);
    std::size_t lengthB = std::strlen(b);
    char* joined = new char[lengthA + lengthB + 1];
    std::memcpy(joined, a, lengthA);
    std::memcpy(joined + lengthA, b, lengthB + 1);
    return joined;
}

long getTimestampInSeconds() {
    return static_cast<long>(eng::Clock::wallSeconds());
}

int getTimestampInMilliseconds() {
    std::int64_t micros = eng::Clock::wallMicroseconds();
    // Unsigned arithmetic wraps without overflow; the conversion back keeps the low 32 bits.
    std::uint32_t seconds = static_cast<std::uint32_t>(micros / 1000000);
    std::uint32_t millis = static_cast<std::uint32_t>(micros % 1000000 / 1000);
    return static_cast<std::int32_t>(seconds * 1000u + millis);
}

int getDay() {
    return eng::Clock::localTime(nowInSeconds()).tm_yday;
}

int getTimezone() {
    return static_cast<int>(eng::Clock::utcOffsetSeconds(nowInSeconds()) / 3600);
}

std::string formatAsTime(int seconds) {
    return string_format("%02d:%02d", seconds / 60 - (seconds / 3600) * 60, seconds % 60);
}

std::string formatAsHourString(int seconds) {
    int hours = seconds / 3600;
    int minutes = seconds / 60 - hours * 60;
    int secs = seconds % 60;
    std::string text;
    if (hours != 0) {
        text += int_to_string(hours) + ":";
    }
    if (minutes <= 9) {
        text += "0";
    }
    text += int_to_string(minutes) + ":";
    if (secs <= 9) {
        text += "0";
    }
    return text + int_to_string(secs);
}
