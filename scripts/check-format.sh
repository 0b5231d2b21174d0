#!/usr/bin/env bash
# Fails, naming each place, when a C++ source below ROOT is not in the style of STYLE (by default
# ROOT/.clang-format). ROOT/build, other build trees (folders holding a CMakeCache.txt) and hidden
# folders are left out: what the build generates lands there; the tree holds no third-party sources.
set -euo pipefail
root=${1:?usage: check-format.sh ROOT [STYLE]}
style=${2:-$root/.clang-format}
[[ -f "$style" ]] || { echo "check-format.sh: no style file $style" >&2; exit 2; }

files=()
while IFS= read -r -d '' file; do
  files+=("$file")
done < <(find "$root" -mindepth 1 -type d \
           \( -path "$root/build" -o -name '.*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
           -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) \
           -print0 | sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "check-format.sh: no C++ sources below $root" >&2; exit 2; }

clang-format --dry-run --Werror --style="file:$style" "${files[@]}"
echo "${#files[@]} files in the style of $style"
