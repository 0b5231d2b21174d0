// Log capture through the engine's log sink.
#include "support/LogCapture.h"

#include <mutex>

namespace testing_support {
namespace {
// While a LogCapture exists it takes the place of the engine's log sink, and each line is stored
// with its tag rather than passed on to the earlier sink. One mutex, shared by all captures,
// guards the entries, so a line may arrive from another thread while a test reads; the queries
// hand out copies.
std::mutex captureMutex;
}

LogCapture::LogCapture() {
    previous_ = eng::setLogSink([this](const std::string& tag, const std::string& line) {
        std::lock_guard<std::mutex> lock(captureMutex);
        entries_.push_back({tag, line});
    });
}

LogCapture::~LogCapture() {
    // Captures that overlap must end in the reverse order of their making, since each puts back
    // the sink it found.
    eng::setLogSink(std::move(previous_));
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(captureMutex);
    std::vector<std::string> result;
    for (const Entry& entry : entries_)
        result.push_back(entry.line);
    return result;
}

std::vector<std::string> LogCapture::linesTagged(const std::string& tag) const {
    std::lock_guard<std::mutex> lock(captureMutex);
    std::vector<std::string> result;
    for (const Entry& entry : entries_) {
        if (entry.tag == tag)
            result.push_back(entry.line);
    }
    return result;
}

bool LogCapture::contains(const std::string& fragment) const {
    return count(fragment) > 0;
}

int LogCapture::count(const std::string& fragment) const {
    int found = 0;
    // lines() locks the mutex itself, so it must not be held here: std::mutex is not recursive.
    for (const std::string& line : lines()) {
        if (line.find(fragment) != std::string::npos)
            ++found;
    }
    return found;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(captureMutex);
    entries_.clear();
}

}  // namespace testing_support
