// A Java machine shuts down after bridge calls made on worker threads that live on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "probe/JavaExitProbe.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// Far beyond what starting and stopping a machine takes, even under the sanitizers and a full
// machine; only a hang gets there.
constexpr std::chrono::seconds kShutdownBound{90};

struct ProbeRun {
    bool ended = false;
    int status = 0;  // as waitpid gives it
    std::string output;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the probe in `mode` with its output in a file; kills it when it has not ended within
// kShutdownBound.
ProbeRun runProbe(const char* mode) {
    testing_support::TempDir folder;
    const std::string outputPath = folder.file("probe.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string program = JAVA_EXIT_PROBE;
    std::string argument = mode;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);

    ProbeRun run;
    if (spawned != 0) {
        run.output = "could not start " + program;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + kShutdownBound;
    while (!run.ended && std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(child, &run.status, WNOHANG);
        run.ended = done == child;
        if (!run.ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    run.output = readFile(outputPath);
    return run;
}

TEST(JavaMachineShutdownTest, EndsAfterWorkerThreadCallsThroughEitherExitPath) {
    struct Case {
        const char* mode;
        int status;
    };
    const Case cases[] = {
        {"destroy", 0},                              // DestroyJavaVM, as a launcher does
        {"exit", java_exit_probe::kJavaExitStatus},  // Java's System.exit
    };
    for (const Case& c : cases) {
        const ProbeRun run = runProbe(c.mode);
        if (!run.ended) {
            ADD_FAILURE() << c.mode << ": the process hung in the Java machine's shutdown and "
                          << "was killed after " << kShutdownBound.count() << " s; its output:\n"
                          << run.output;
            continue;
        }
        if (!WIFEXITED(run.status)) {
            ADD_FAILURE() << c.mode << ": ended by a signal; its output:\n" << run.output;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(run.status), c.status) << c.mode << "; its output:\n" << run.output;
        EXPECT_NE(run.output.find("device id from a worker: stand-in-device"), std::string::npos)
            << c.mode << "; its output:\n"
            << run.output;
    }
}

}  // namespace
