#!/usr/bin/env bash
# Installs what is missing, builds the window and the tool (not the tests), and starts
# Quilmere's window. Without a display it runs the command-line tool on the shipped example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset programs
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/quilmere
fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running quilmere-cli on examples/ instead." >&2
./build/quilmere-cli --names examples/names.csv examples/dkp-history.xml
