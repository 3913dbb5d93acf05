#!/usr/bin/env bash
# Measures conversion throughput, the cost of a names translation and peak memory (Google
# Benchmark), then the window's start-up and idle cost on a virtual X server. Prints the
# figures; changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release

echo "== machine"
grep -m1 "model name" /proc/cpuinfo | sed 's/.*: //'
echo "$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)"

echo "== conversion"
./build-release/quilmere_benchmarks --benchmark_color=false

echo "== window"
source scripts/xvfb.sh
xvfb_pid=""
app_pid=""
trap 'kill $app_pid $xvfb_pid 2>/dev/null || true' EXIT
start_xvfb

for run in 1 2 3 4 5; do
  ./build-release/quilmere_first_frame_probe "$(date +%s%N)" 2>/dev/null
done

./build-release/quilmere >/dev/null 2>&1 &
app_pid=$!
sleep 3  # let it settle after start-up
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN {printf "idle window: %.2f %% of one core over 10 s (target: under 1 %%)\n", 100 * t / hz / 10}'
