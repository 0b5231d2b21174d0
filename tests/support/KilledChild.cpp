// Fork, pipe, kill and the reading of the child's last report.
#include "support/KilledChild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {
namespace {

// Reads the values the child reported until `wanted` have come or the pipe closes; returns the
// last one.
int lastReported(int report, int wanted, int last) {
    for (int count = 0; count < wanted; ++count) {
        int value = 0;
        const ssize_t got = ::read(report, &value, sizeof value);
        if (got < 0 && errno == EINTR) {
            --count;
            continue;
        }
        if (got != sizeof value)
            break;
        last = value;
    }
    return last;
}

}  // namespace

int killWhileItWorks(const std::function<void(int report)>& work, int wanted,
                     unsigned delayMicros) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        work(pipeEnds[1]);
        ::_exit(1);  // work returns only when it failed
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ADD_FAILURE() << "no child";
        ::close(pipeEnds[0]);
        return 0;
    }
    int last = lastReported(pipeEnds[0], wanted, 0);
    ::usleep(delayMicros);
    ::kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child died of itself";
    last = lastReported(pipeEnds[0], 1 << 30, last);  // what it said before it died
    ::close(pipeEnds[0]);
    return last;
}

}  // namespace testing_support
