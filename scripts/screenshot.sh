#!/usr/bin/env bash
# Takes the README's screenshots: the window on a virtual X server (docs/screenshot.png) and
# the page in headless Chromium (docs/page.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test imagemagick
cmake --preset default >/dev/null
cmake --build --preset programs

source scripts/xvfb.sh
xvfb_pid=""
app_pid=""
trap 'kill $app_pid $xvfb_pid 2>/dev/null || true' EXIT
start_xvfb

./build/quilmere >/dev/null 2>&1 &
app_pid=$!
window=$(wait_for_window Quilmere) || { echo "the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p docs
import -window "$window" docs/screenshot.png
echo "docs/screenshot.png"

# The page, with the example files imported: docs/page.png.
bash scripts/web.sh >/dev/null
/usr/bin/python3 web/screenshot.py build-web/quilmere.html examples/names.csv \
  examples/dkp-history.xml docs/page.png
echo "docs/page.png"
