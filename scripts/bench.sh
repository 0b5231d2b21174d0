#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each; arguments go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
scripts/install-deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(jobs)"
for program in build/bench/bench/bench_*; do
  [[ -x "$program" ]] && "$program" "$@"
done
