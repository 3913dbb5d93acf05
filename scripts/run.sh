#!/usr/bin/env bash
# Installs what is missing, builds, and runs Quilmere.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
echo "Converting the example DKP history with the example names:" >&2
./build/quilmere-cli --names examples/names.csv examples/dkp-history.xml
