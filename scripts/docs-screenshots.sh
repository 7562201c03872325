#!/usr/bin/env bash
# Builds the desktop program where needed and takes the manual's pictures of it on the built-in
# simulated instrument, at the window size the program opens with (1024 x 700):
#   docs/main-window-icons.png   the main window with its toolbar icons, after one sweep of a noisy
#                                antenna with a marker at the minimum
#   docs/smith-chart.png         the Smith chart of the same sweep
#   docs/calibration-window.png  the reflection calibration window
# Each picture is taken in a data folder of its own (a temporary one, removed afterwards); the
# window's size, the sweep range and the view are set through the remembered session of that
# folder's settings file. Set CORVANE_DOCS_OUT=DIR to write the pictures elsewhere.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${CORVANE_BUILD_DIR:-$root/build}"
out="${CORVANE_DOCS_OUT:-$root/docs}"
corvane="$build_dir/bin/corvane"

if [ -f "$build_dir/CMakeCache.txt" ]; then
  cmake --build "$build_dir" --target corvane --parallel "${CORVANE_JOBS:-$(nproc)}"
else
  "$root/scripts/build.sh"
fi
mkdir -p "$out"

work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-docs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# A data folder whose settings file holds the session to start in: window at 1024 x 700, the
# antenna's band in 400 steps, and the given view.
data_folder() {
  local dir="$work/$1" view="$2"
  mkdir -p "$dir"
  {
    printf '[Last session]\r\n'
    printf '%s\r\n' "Window X=0" "Window Y=0" "Window width=1024" "Window height=700" \
      "Sweep start=12.5" "Sweep stop=16" "Steps=400" "View=$view"
  } >"$dir/corvane.INI"
  printf '%s' "$dir"
}

shot() {
  local name="$1"
  shift
  echo "Taking $out/$name"
  "$corvane" "$@" --screenshot "$out/$name"
}

antenna=(--simulate=antenna:14.2 --noise 60)
shot main-window-icons.png --data-dir "$(data_folder main cartesian)" "${antenna[@]}" --sweep --marker-to-minimum
shot smith-chart.png --data-dir "$(data_folder smith smith)" "${antenna[@]}" --sweep
shot calibration-window.png --data-dir "$(data_folder calibration cartesian)" --simulate --calibration-window
