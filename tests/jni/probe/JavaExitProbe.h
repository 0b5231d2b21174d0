// The exit statuses of java_exit_probe, for the tests that run it.
#pragma once

namespace java_exit_probe {

// What the probe passes to Java's System.exit in its "exit" mode.
constexpr int kJavaExitStatus = 3;
// The worker's bridge call did not bring the stand-in's device id back.
constexpr int kWrongAnswer = 10;
// Bad arguments, or a Java machine that would not start.
constexpr int kUsage = 2;

}  // namespace java_exit_probe
