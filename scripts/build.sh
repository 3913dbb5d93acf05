#!/usr/bin/env bash
# Configures and builds one of the presets of CMakePresets.json (default, release, asan, fuzz).
# Further arguments go to the configure step, such as -DQUILMERE_WERROR=ON.
#
# usage: scripts/build.sh [PRESET [CMAKE_ARGUMENT...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
