#!/usr/bin/env bash
# Builds the release preset and makes the Debian package from it: quilmere_<version>_amd64.deb
# in the repository's folder, ready for `sudo apt install ./quilmere_*.deb`.
# Further arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release "$@"
rm -f build-release/quilmere_*.deb quilmere_*_amd64.deb
(cd build-release && cpack -G DEB >/dev/null)
deb=$(ls build-release/quilmere_*_amd64.deb)
cp "$deb" .
echo "$(basename "$deb")"
