#!/usr/bin/env bash
# Kills writers of calibration sets at random points, TRIALS times (default 200; the test suite runs
# 50), and checks after each kill that no set was lost, the remembered set is the right one and no
# temporary file is left. Prints the figures. A second argument sets the seed of the kill delays.
#   scripts/crash-sets.sh [TRIALS] [SEED]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
bin="${CORVANE_BUILD_DIR:-$root/build}/bin"
export CORVANE_CRASH_TRIALS="${1:-200}"
if [ -n "${2:-}" ]; then export CORVANE_CRASH_SEED="$2"; fi
exec "$bin/calibration_crash_test" --gtest_brief=1
