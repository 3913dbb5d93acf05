#!/usr/bin/env bash
# Installs what building and running need (not what the tests need), builds the window and the
# tool, and starts Quilmere's window. Without a display it runs the command-line tool on the
# shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake --preset default -DQUILMERE_TESTS=OFF -DQUILMERE_BENCHMARKS=OFF >/dev/null
cmake --build --preset programs
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/quilmere
fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running quilmere-cli on examples/ instead." >&2
./build/quilmere-cli --names examples/names.csv examples/dkp-history.xml
