#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite in a normal build, again with
# AddressSanitizer and UndefinedBehaviorSanitizer, and again in the optimised build from which
# the Debian package is made and checked; then the page in a browser; then the fuzz targets, on
# their seeds and for a while.
# Warnings are errors in all of these builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test

echo "== tests"
bash scripts/build.sh default -DQUILMERE_WERROR=ON
ctest --preset default

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh asan -DQUILMERE_WERROR=ON
ctest --preset asan

echo "== tests in the release build, and its Debian package"
bash scripts/package.sh -DQUILMERE_WERROR=ON -DQUILMERE_TESTS=ON
ctest --preset release
bash tests/package/check_package.sh build-release/quilmere_*_amd64.deb

echo "== the page, in a browser, against quilmere-cli"
bash scripts/web.sh -DQUILMERE_WERROR=ON
# axe-core, at the version the lock file pins and checks.
npm ci --prefix tests/web --no-audit --no-fund
/usr/bin/python3 tests/web/page_test.py build-web/quilmere.html build/quilmere-cli \
  build/tests/quilmere_review_json

echo "== fuzzing"
bash scripts/build.sh fuzz -DQUILMERE_WERROR=ON
ctest --preset fuzz
bash scripts/fuzz.sh "${QUILMERE_FUZZ_SECONDS:-30}"
