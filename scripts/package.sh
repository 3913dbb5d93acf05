#!/usr/bin/env bash
# Builds the release preset and makes the Debian package from it: quilmere_<version>_amd64.deb
# in the repository's folder, ready for `sudo apt install ./quilmere_*.deb`. Without the tests
# and benchmarks unless asked for; further arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
bash scripts/build.sh release -DQUILMERE_TESTS=OFF -DQUILMERE_BENCHMARKS=OFF "$@"
rm -f build-release/quilmere_*.deb quilmere_*_amd64.deb
(cd build-release && cpack -G DEB >/dev/null)
deb=$(ls build-release/quilmere_*_amd64.deb)
cp "$deb" .
echo "$(basename "$deb")"
