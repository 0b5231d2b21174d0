#!/usr/bin/env bash
# Builds the solver optimised and checks it against the published share of winnable deals on
# 10,000 seeded random deals, on every core; arguments go to `solver --check` (for example a
# deal count, --seed S or --budget N).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target solver -j "$(jobs)"
exec build/release/tools/solver/solver --check "$@" --threads "$(jobs)"
