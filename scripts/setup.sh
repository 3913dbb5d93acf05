#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quilmere needs, and nothing
# when they are all there already. Uses sudo only when not run as root.
# Further packages a script wants for itself can be named as arguments.
set -euo pipefail

packages=(
  # build tools
  build-essential cmake ninja-build pkg-config
  # libraries
  libfmt-dev libtinyxml2-dev qt6-base-dev
  # the window at run time: platform plugins and the fonts behind "arial"
  qt6-qpa-plugins fontconfig fonts-liberation
  # tests, sanitizers, fuzzing, benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  # driving the real window under a virtual X server
  xvfb xauth xdotool xclip
  # the Debian package and its checks
  dpkg-dev lintian desktop-file-utils appstream
  # the page: its toolchain, and a browser to test it in
  emscripten chromium chromium-driver python3-selenium
  "$@"
)
# npm, for axe-core in the page's tests; the machine's own when it has one.
if ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
