#!/usr/bin/env bash
# Builds the host program (release) and runs it; arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target host -j "$(jobs)"
exec build/release/host/host "$@"
