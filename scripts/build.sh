#!/usr/bin/env bash
# Configures and builds Corvane desktop into build/ (or $CORVANE_BUILD_DIR), with $CORVANE_JOBS jobs
# (default: one per core). Used by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${CORVANE_BUILD_DIR:-$root/build}"

generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build_dir/Makefile" ]; then
  generator=(-G Ninja)
fi
# A compiler cache, where one is installed, makes rebuilds of unchanged files instant.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build_dir" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE="${CORVANE_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${CORVANE_JOBS:-$(nproc)}"
