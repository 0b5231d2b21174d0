// A child process killed (SIGKILL) at a chosen moment while it works and reports its progress.
#pragma once

#include <functional>

namespace testing_support {

// Forks a child that runs `work` with the write end of a pipe, on which it reports its progress
// as int values, one after another, until it is killed (`work` never returns). Once the child
// has reported `wanted` values, waits `delayMicros`, kills it with SIGKILL and reaps it. Returns
// the last value the child reported before it died, or 0 when it reported none (the test
// fails when the child was not killed by the signal). Not in a process with threads running.
int killWhileItWorks(const std::function<void(int report)>& work, int wanted, unsigned delayMicros);

}  // namespace testing_support
