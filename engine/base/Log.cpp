// Formatting and delivery of log lines.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// Formats printf-style arguments into a string, then hands it to the installed sink, or to
// standard error when the sink is empty. Formatting happens before the sink mutex is taken;
// delivery and sink replacement hold it, so lines from several threads arrive one at a time.
const char* const kDefaultTag = "engine";

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string formatLine(const char* format, va_list arguments) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and leaves the
    // original for the writing pass.
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        // When formatting fails, the raw format text still gets logged.
        return format;
    }
    // One more than the length for the terminating null: "abc" measures 3 and needs 4.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void deliver(const char* tag, const std::string& line) {
    // Held while the sink runs, so a sink must not call log() or setLogSink(): the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(tag, line);
    } else {
        std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string line = formatLine(format, arguments);
    va_end(arguments);
    deliver(kDefaultTag, line);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string line = formatLine(format, arguments);
    va_end(arguments);
    deliver(tag, line);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void reportAssertion(const std::string& message, const char* file, const char* function, int line) {
    log("Assert failed: %s (%s, %s, line %d)", message.c_str(), file, function, line);
}

}  // namespace eng
