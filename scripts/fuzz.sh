#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (coverage, ASan, UBSan) in build/fuzz and runs each
# fuzz/<name>.cpp for the given number of seconds (default 20), starting from the committed
# seeds in fuzz/corpus/<name>/ (and the dictionary fuzz/<name>.dict when there is one).
# New inputs go to build/fuzz/corpus/<name>/, crashing ones to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
seconds="${1:-20}"

WITH_CLANG=1 scripts/install-deps.sh
cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="-O1 -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link" >/dev/null
cmake --build build/fuzz -j "$(jobs)" --target fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/fuzz/artifacts build/fuzz/logs
passed=0
failed=0
for source in fuzz/*.cpp; do
  name="$(basename "$source" .cpp)"
  mkdir -p "build/fuzz/corpus/$name" "fuzz/corpus/$name"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="build/fuzz/artifacts/$name-")
  [[ -f "fuzz/$name.dict" ]] && options+=(-dict="fuzz/$name.dict")
  log="build/fuzz/logs/$name.log"
  if "build/fuzz/fuzz/fuzz_$name" "${options[@]}" "build/fuzz/corpus/$name" \
       "fuzz/corpus/$name" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz_$name: ${runs:-?} inputs in ${seconds}s, no failure"
    passed=$((passed + 1))
  else
    tail -n 60 "$log"
    echo "fuzz_$name: FAILED (log $log, inputs in build/fuzz/artifacts/)"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
