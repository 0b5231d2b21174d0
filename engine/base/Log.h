// The engine's log line, with an optional platform tag, and a sink tests can capture.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Writes one printf-style line under the default tag. Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line under `tag` (the platform log's tag, for example "main").
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Receives every line with its tag; the default sink writes "tag: line" to standard error.
using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
// Installs `sink` (an empty one restores the default) and returns the previous one.
LogSink setLogSink(LogSink sink);

// The engine's assertion: when `condition` is false, logs "Assert failed: <message>" with the
// source place and carries on.
#define ENG_ASSERT(condition, message)                                       \
    do {                                                                     \
        if (!(condition)) {                                                  \
            ::eng::reportAssertion((message), __FILE__, __func__, __LINE__); \
        }                                                                    \
    } while (false)

void reportAssertion(const std::string& message, const char* file, const char* function, int line);

}  // namespace eng
