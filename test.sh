#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then, when clang is installed, runs each fuzz target for 10 seconds.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
WITH_CLANG=1 scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_WERROR=ON >/dev/null
cmake --build build/test -j "$(jobs)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(jobs)" "$@"
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 10
fi
