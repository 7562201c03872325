#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it on the built-in simulated instrument.
# With no display (no DISPLAY or WAYLAND_DISPLAY) it runs a headless demo instead: the command-line
# tool sweeps the simulator and writes a Touchstone file and a chart image.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"
bin="${CORVANE_BUILD_DIR:-$root/build}/bin"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/corvane" --simulate "$@"
fi

demo_dir="${CORVANE_DEMO_DIR:-$root/build/demo}"
mkdir -p "$demo_dir"
if [ -x "$bin/corvane-cli" ]; then
  "$bin/corvane-cli" --data-dir "$demo_dir" --simulate demo "$@"
else
  echo "No display: showing the main window offscreen and saving it as $demo_dir/main-window.png"
  QT_QPA_PLATFORM=offscreen "$bin/corvane" --data-dir "$demo_dir" --simulate --screenshot "$demo_dir/main-window.png"
fi
