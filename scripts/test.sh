#!/usr/bin/env bash
# Sets up what is missing, checks the layers and the formatting, builds everything with warnings as
# errors and runs every test.
# CORVANE_SANITIZE=1 builds into build-asan/ with AddressSanitizer and UBSan instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"

# The folders include one another only as the layers allow.
python3 "$root/scripts/check-layers.py"
# Commands are reached as members of MainActions, not looked up by name.
python3 "$root/scripts/check-commands.py"

# Every C++ file keeps the project's clang-format style (.clang-format at the root).
echo "Checking the formatting"
find "$root/src" "$root/tests" "$root/bench" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

extra=(-DCORVANE_WERROR=ON)
if [ "${CORVANE_SANITIZE:-0}" = "1" ]; then
  export CORVANE_BUILD_DIR="${CORVANE_BUILD_DIR:-$root/build-asan}"
  extra+=(-DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCH=OFF)
fi
build_dir="${CORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" "${extra[@]}"

export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure --parallel "${CORVANE_JOBS:-$(nproc)}" --timeout 600
