// A loopback port that takes no further connection: its accept queue is full and never served.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Listens on 127.0.0.1 with the smallest accept queue and fills that queue with connections of
// its own that it never accepts. Linux then drops every further SYN (with tcp_abort_on_overflow
// at 0, its default), so a client's connect neither completes nor is refused: it waits until
// its own time-out. Closed with everything it opened when destroyed.
class StalledListener {
  public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    // Whether the queue was seen full (a connection attempt stayed unanswered).
    bool isStalled() const { return stalled_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;

  private:
    // Starts one connection; whether the handshake completed within a short wait.
    bool connectsPromptly();

    int listener_ = -1;
    int port_ = 0;
    std::vector<int> queued_;
    bool stalled_ = false;
};

}  // namespace testing_support
