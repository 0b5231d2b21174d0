// Collects the engine's log lines while it lives, for tests that check what was logged.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Lines logged under `tag` only.
    std::vector<std::string> linesTagged(const std::string& tag) const;
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear();

  private:
    struct Entry {
        std::string tag;
        std::string line;
    };
    std::vector<Entry> entries_;
    eng::LogSink previous_;
};

}  // namespace testing_support
