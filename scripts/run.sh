#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quilmere's window. Without a display it runs the
# command-line tool on the shipped example instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/quilmere
fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running quilmere-cli on examples/ instead." >&2
./build/quilmere-cli --names examples/names.csv examples/dkp-history.xml
