#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan into build-fuzz/ (or
# $CORVANE_FUZZ_BUILD_DIR) and runs each for SECONDS (default 60), starting from its corpus in
# tests/fuzz/corpus/NAME. New inputs the fuzzer finds go to build-fuzz/found/NAME, crashes to
# build-fuzz/crashes/NAME; the corpus in the tree is left as it is. Prints the executions of each
# target and fails when one of them crashed or a sanitizer spoke.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(cal_sets settings display_list saved_chart touchstone sweep_answer)
fi
"$root/scripts/setup-deps.sh"

build_dir="${CORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$build_dir/Makefile" ]; then generator=(-G Ninja); fi
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CXX=clang++ cmake -S "$root" -B "$build_dir" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_FUZZ=ON -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${CORVANE_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# Leaks are reported by libFuzzer's own check at the end of each run; UBSan stops at the first report.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
printf '%-14s %12s %10s %s\n' target executions exec/s result
for t in "${targets[@]}"; do
  found="$build_dir/found/$t"
  crashes="$build_dir/crashes/$t"
  mkdir -p "$found" "$crashes"
  log="$build_dir/fuzz-$t.log"
  status=0
  # The cal_sets inputs are whole set files (a reflection record is 280 KB).
  "$build_dir/bin/fuzz_$t" -max_total_time="$seconds" -max_len=1200000 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$found" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1 ||
    status=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  result=ok
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error:' "$log"; then
    result="FAILED, status $status (see $log)"
    failed+=("$t")
  fi
  printf '%-14s %12s %10s %s\n' "$t" "${execs:-?}" "${rate:-?}" "$result"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Crashes or sanitizer reports in: ${failed[*]}" >&2
  exit 1
fi
