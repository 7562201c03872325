#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it on the built-in simulated instrument.
# With no display (no DISPLAY or WAYLAND_DISPLAY) it runs a headless demo instead: the command-line
# tool sweeps the simulator and writes a Touchstone file and a chart image.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
# A warning never stops the program from starting (scripts/test.sh builds with warnings as errors).
"$root/scripts/build.sh" -DCORVANE_WERROR=OFF
bin="${CORVANE_BUILD_DIR:-$root/build}/bin"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/corvane" --simulate "$@"
fi

demo_dir="${CORVANE_DEMO_DIR:-$root/build/demo}"
mkdir -p "$demo_dir"
if [ -x "$bin/corvane-cli" ]; then
  # The headless demo: calibrate the simulated instrument once (so the numbers are corrected ones),
  # then sweep a simulated antenna into a Touchstone file and a chart image. Extra arguments go to
  # the sweep (for example --steps 2000 or --json).
  cli=("$bin/corvane-cli" --data-dir "$demo_dir")
  if [ ! -f "$demo_dir/Calibration/CalibReflection.dat" ]; then
    echo "No display: calibrating the simulated instrument first (open, short, load; 0.01 ... 200 MHz, 2000 steps)"
    "${cli[@]}" --simulate calibrate --mode reflection --start 0.01 --stop 200 --steps 2000 \
      --comment "Demo calibration 0.01-200 MHz" --yes
  fi
  s1p="$demo_dir/Export/demo-antenna.s1p"
  png="$demo_dir/Export/demo-antenna.png"
  echo "Sweeping a simulated antenna that resonates near 14.2 MHz:"
  "${cli[@]}" --simulate=antenna:14.2 sweep --start 1 --stop 30 --steps 800 --s1p "$s1p" --png "$png" \
    --project "Corvane demo" --device "simulated antenna:14.2" "$@"
  echo "Touchstone file: $s1p"
  echo "Chart image:     $png"
  echo "More: $bin/corvane-cli --help"
else
  echo "No display: showing the main window offscreen and saving it as $demo_dir/main-window.png"
  QT_QPA_PLATFORM=offscreen "$bin/corvane" --data-dir "$demo_dir" --simulate --screenshot "$demo_dir/main-window.png"
fi
