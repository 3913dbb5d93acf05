#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite in a normal build and again
# with AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

echo "== tests"
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-asan -DQUILMERE_SANITIZE=address,undefined -DQUILMERE_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

echo "== fuzzing"
bash scripts/fuzz.sh "${QUILMERE_FUZZ_SECONDS:-30}"
