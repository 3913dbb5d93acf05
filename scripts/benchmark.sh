#!/usr/bin/env bash
# Measures, in the release build: conversion throughput inside one process (Google Benchmark);
# quilmere-cli as whole processes against the reader's load alone, in time and peak memory, on
# generated 100,000-entry histories of the add-on's shape; and the window's first frame and
# idle cost on a virtual X server; and the page's start and conversion times in headless
# Chromium. Prints the figures; changes nothing.
#
# usage: scripts/benchmark.sh [ROUNDS]   (rounds of the whole-process comparison, 7 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
bash scripts/setup.sh test
bash scripts/build.sh release
build=build-release

echo "== machine"
grep -m1 "model name" /proc/cpuinfo | sed 's/.*: //'
echo "$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)"
date -u +%Y-%m-%d

echo "== conversion in one process"
./$build/quilmere_benchmarks --benchmark_color=false

echo "== quilmere-cli as whole processes"
files=$(mktemp -d)
source scripts/xvfb.sh
xvfb_pid=""
app_pid=""
trap 'kill $app_pid $xvfb_pid 2>/dev/null || true; rm -rf "$files"' EXIT
./$build/quilmere_make_histories "$files" 100000
/usr/bin/python3 bench/whole_process.py "$build" "$files" "$rounds"

echo "== the page in headless Chromium"
bash scripts/web.sh >/dev/null
for records in 200 10000 20000; do
  ./$build/quilmere_make_histories "$files" $records
done
/usr/bin/python3 bench/page_speed.py build-web/quilmere.html "$build/quilmere-cli" "$files" 7

echo "== window"
start_xvfb
frames=()
for run in 1 2 3 4 5; do
  frames+=("$(./$build/quilmere_first_frame_probe "$(date +%s%N)" 2>/dev/null |
    sed -n 's/first frame after \([0-9.]*\) ms/\1/p')")
done
printf '%s\n' "${frames[@]}" | sort -n |
  awk '{v[NR] = $1} END {printf "first frame: median %.1f ms of five runs (%s to %s; target: 100 ms or less)\n", v[3], v[1], v[5]}'

# The check before pasting, from a 200-record export dropped on the window until the check is
# on the screen, with copy logs of a year's use, of many years', and at their cap.
probe_data=$(mktemp -d)
for records in 1000 10000 100000; do
  shown=()
  for run in 1 2 3 4 5; do
    shown+=("$(XDG_DATA_HOME="$probe_data" ./$build/quilmere_check_probe $records 2>/dev/null |
      sed -n 's/check shown after \([0-9.]*\) ms.*/\1/p')")
  done
  printf '%s\n' "${shown[@]}" | sort -n | awk -v r=$records '{v[NR] = $1} END {printf "check before pasting, copy log of %d records: median %.1f ms of five runs (%s to %s; target: 100 ms or less)\n", r, v[3], v[1], v[5]}'
done
rm -rf "$probe_data"

./$build/quilmere >/dev/null 2>&1 &
app_pid=$!
sleep 3  # let it settle after start-up
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$app_pid/task/$app_pid/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
switches_before=$(switches)
ticks_before=$(ticks)
sleep 10
switches_after=$(switches)
ticks_after=$(ticks)
echo "idle window: $((switches_after - switches_before)) voluntary context switches of the main thread in 10 s (target: 10 or fewer)"
awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN {printf "idle window: %.2f %% of one core over 10 s\n", 100 * t / hz / 10}'
