#!/usr/bin/env bash
# The tests that a busy machine could make fail, run again and again while busy processes take
# the cores (two unless told: ten make the load of a machine running other builds beside it): each X11 test N times, then the GUI tests in N shuffled rounds in one
# process. Prints how many runs of each passed, keeps the log of every failed run, and fails
# when any run failed. Not part of the test command: run it before trusting a change to the
# X11 tests or to the window's waits.
#
# usage: scripts/stress.sh [N] [PRESET] [BUSY]   N runs of each (20 unless given), in the build
#                                                of PRESET (default, or asan, release), beside
#                                                BUSY busy processes (2 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
preset=${2:-default}
busy_processes=${3:-2}
build=build
[[ "$preset" == default ]] || build="build-$preset"
bash scripts/setup.sh test
bash scripts/build.sh "$preset" -DQUILMERE_WERROR=ON >/dev/null

logs="$build/stress"
rm -rf "$logs"
mkdir -p "$logs"

busy=()
stop_busy() {
  [[ ${#busy[@]} -gt 0 ]] && kill "${busy[@]}" 2>/dev/null || true
}
trap stop_busy EXIT
for _ in $(seq "$busy_processes"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

failed=0
report=()
for test in x11_end_to_end accessibility; do
  passed=0
  for run in $(seq "$runs"); do
    if bash "tests/e2e/$test.sh" "$build" >"$logs/$test-$run.log" 2>&1; then
      passed=$((passed + 1))
      rm "$logs/$test-$run.log"
    else
      echo "$test: run $run failed, its log is $logs/$test-$run.log" >&2
    fi
  done
  report+=("$test: $passed of $runs passed")
  ((passed == runs)) || failed=1
done

# One process, the tests in a new order every round: no test may lean on another's state.
gui_log="$logs/gui-shuffled.log"
QT_QPA_PLATFORM=offscreen "$build/tests/quilmere_gui_tests" --gtest_shuffle \
  --gtest_repeat="$runs" >"$gui_log" 2>&1 || true
# A round ends with its count of tests run; a round with failures lists them below it.
rounds_run=$(grep -cE '^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran' "$gui_log" || true)
rounds_failed=$(grep -cE '^\[  FAILED  \] [0-9]+ tests?, listed below' "$gui_log" || true)
rounds_passed=$((rounds_run - rounds_failed))
report+=("GUI tests, shuffled in one process: $rounds_passed of $runs rounds passed")
if ((rounds_passed == runs)); then
  rm "$gui_log"
else
  echo "GUI tests: some rounds failed, the log is $gui_log" >&2
  failed=1
fi

stop_busy
printf '%s\n' "== under load, $preset build:" "${report[@]}"
exit "$failed"
