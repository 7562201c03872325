#!/usr/bin/env bash
# Soak test: SWEEPS sweeps (default 5000) against corvane-sim on a pseudo-terminal, through corvane-cli
# ("sweep --count SWEEPS --interval 0") and through the program (corvane on the offscreen platform,
# --continuous SWEEPS), once with "Keep traces" off and once on. Every SOAK_SAMPLE_SECONDS (default 5)
# it prints the sweeps done, the resident memory (VmRSS) and the CPU load of the process over the
# interval, from /proc. Fails when a run does not finish, or when its memory at the end lies more than
# 5 % above its memory after the first hundred sweeps (the highest sample until then).
#   scripts/soak.sh [SWEEPS]
# SOAK_RUNS chooses the runs (default "cli program program-keep-traces"); SOAK_STEPS the steps of
# each sweep (default 800, the program's own default), SOAK_TIMEOUT the longest a run may take in
# seconds (default 7200). SOAK_REALTIME=1 paces the simulator's answers at the instrument's own line
# speed, so a run lasts as long as it would on the instrument (800 steps: about 0.56 s a sweep).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sweeps="${1:-5000}"
runs="${SOAK_RUNS:-cli program program-keep-traces}"
steps="${SOAK_STEPS:-800}"
sample="${SOAK_SAMPLE_SECONDS:-5}"
timeout_s="${SOAK_TIMEOUT:-7200}"
sim_pace=()
[ "${SOAK_REALTIME:-0}" = 1 ] && sim_pace=(--realtime)
if [ "$sweeps" -le 100 ]; then
  echo "soak.sh: SWEEPS must be more than the first hundred sweeps the memory is measured after." >&2
  exit 1
fi
"$root/scripts/build.sh" >/dev/null
bin="${CORVANE_BUILD_DIR:-$root/build}/bin"

work="$(mktemp -d "${TMPDIR:-/tmp}/corvane-soak.XXXXXX")"
sim_pid=""
run_pid=""
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null || true
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The simulator prints its port on the first line; its standard input stays open for as long as it runs.
mkfifo "$work/sim-in"
"$bin/corvane-sim" "${sim_pace[@]}" --dut antenna:14.2 <"$work/sim-in" >"$work/sim-out" 2>"$work/sim-err" &
sim_pid=$!
exec 3>"$work/sim-in"
for _ in $(seq 100); do
  [ -s "$work/sim-out" ] && break
  sleep 0.1
done
port="$(head -n1 "$work/sim-out")"
if [ -z "$port" ]; then
  echo "soak.sh: corvane-sim did not start: $(cat "$work/sim-err")" >&2
  exit 1
fi

ticks="$(getconf CLK_TCK)"
page_kb=$(($(getconf PAGESIZE) / 1024))
rss_kb() { awk '{print $2 * '"$page_kb"'}' "/proc/$1/statm" 2>/dev/null || echo 0; }
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat" 2>/dev/null || echo 0; }

# soak NAME COUNT_COMMAND -- COMMAND...: runs COMMAND, counting its sweeps with COUNT_COMMAND (reads
# the run's standard output in $work/NAME.out), and judges its memory.
failures=()
soak() {
  local name="$1" counter="$2"
  shift 3
  local out="$work/$name.out"
  "$@" >"$out" 2>"$work/$name.err" &
  run_pid=$!
  local start now last_ticks last_time base="" base_sweeps=0 rss=0 peak=0 early_peak=0 done_sweeps=0 t cpu elapsed
  start="$(date +%s.%N)"
  last_time="$start"
  last_ticks=0
  printf '%s: %s sweeps of %s steps\n' "$name" "$sweeps" "$steps"
  printf '  %8s %8s %10s %6s\n' seconds sweeps "RSS (KB)" "CPU %"
  while kill -0 "$run_pid" 2>/dev/null; do
    sleep "$sample"
    kill -0 "$run_pid" 2>/dev/null || break
    now="$(date +%s.%N)"
    t="$(cpu_ticks "$run_pid")"
    rss="$(rss_kb "$run_pid")"
    [ "$rss" -gt 0 ] || break
    done_sweeps="$($counter "$out")"
    cpu="$(awk -v a="$t" -v b="$last_ticks" -v n="$now" -v l="$last_time" -v k="$ticks" \
      'BEGIN { printf "%.1f", (a - b) / k / (n - l) * 100 }')"
    elapsed="$(awk -v n="$now" -v s="$start" 'BEGIN { printf "%.0f", n - s }')"
    last_ticks="$t"
    last_time="$now"
    printf '  %8s %8s %10s %6s\n' "$elapsed" "$done_sweeps" "$rss" "$cpu"
    # The memory after the first hundred sweeps: the highest sample until then, as the memory of a
    # program at rest still rises and falls by a few per cent between samples.
    [ "$rss" -gt "$early_peak" ] && early_peak="$rss"
    if [ -z "$base" ] && [ "$done_sweeps" -ge 100 ]; then
      base="$early_peak"
      base_sweeps="$done_sweeps"
    fi
    [ -n "$base" ] && [ "$rss" -gt "$peak" ] && peak="$rss"
    final="$rss"
    if [ "${elapsed%.*}" -gt "$timeout_s" ]; then
      echo "  still running after $timeout_s s: stopped" >&2
      kill "$run_pid" 2>/dev/null || true
    fi
  done
  local status=0
  wait "$run_pid" || status=$?
  run_pid=""
  done_sweeps="$($counter "$out")"
  if [ "$status" -ne 0 ]; then
    echo "  FAILED: exit status $status after $done_sweeps sweeps: $(tail -n 3 "$work/$name.err")"
    failures+=("$name")
    return
  fi
  if [ -z "$base" ]; then
    echo "  FAILED: no sample after the first hundred sweeps (it ran too briefly to judge; lower SOAK_SAMPLE_SECONDS)"
    failures+=("$name")
    return
  fi
  local growth
  growth="$(awk -v f="$final" -v b="$base" 'BEGIN { printf "%.1f", (f - b) * 100 / b }')"
  printf '  %s sweeps; memory after the first %s sweeps %s KB, at the end %s KB (%s %%), peak %s KB\n' \
    "$done_sweeps" "$base_sweeps" "$base" "$final" "$growth" "$peak"
  if awk -v f="$final" -v b="$base" 'BEGIN { exit !(f > b * 1.05) }'; then
    echo "  FAILED: memory grew by more than 5 %"
    failures+=("$name")
  fi
}

cli_sweeps() { grep -c . "$1" || true; }
program_sweeps() { sed -n 's/^\([0-9]*\) sweeps$/\1/p' "$1" | tail -n1 | grep . || echo 0; }

for run in $runs; do
  data="$work/data-$run"
  mkdir -p "$data"
  # The program waits the port assignment delay before every sweep: the shortest one it allows.
  printf '[Communication]\r\nPort assignment delay=5\r\n' >"$data/corvane.INI"
  case "$run" in
    cli)
      soak "$run" cli_sweeps -- "$bin/corvane-cli" --data-dir "$data" --port "$port" --delay 5 sweep \
        --start 1 --stop 30 --steps "$steps" --count "$sweeps" --interval 0
      ;;
    program | program-keep-traces)
      keep=()
      [ "$run" = program-keep-traces ] && keep=(--keep-traces)
      QT_QPA_PLATFORM=offscreen soak "$run" program_sweeps -- "$bin/corvane" --data-dir "$data" --port "$port" \
        --continuous "$sweeps" "${keep[@]}"
      ;;
    *)
      echo "soak.sh: unknown run \"$run\" (cli, program, program-keep-traces)" >&2
      exit 1
      ;;
  esac
done

if [ ${#failures[@]} -ne 0 ]; then
  echo "Soak failed: ${failures[*]}" >&2
  exit 1
fi
echo "Soak passed: $runs"
