#!/usr/bin/env bash
# Installs the Debian packages that a purpose needs, and nothing when they are all there
# already. Uses sudo only when not run as root.
#
# usage: scripts/setup.sh PURPOSE... [PACKAGE...]
#
#   run      building and running the window and quilmere-cli (scripts/run.sh)
#   package  run's, and the Debian package with its checks (scripts/package.sh)
#   web      the page: emscripten, and tinyxml2's source package (scripts/web.sh)
#   test     everything the test command runs (scripts/test.sh): run's, package's and web's,
#            and the tests' own: GoogleTest, Google Benchmark, clang for the sanitizers and the
#            fuzzers, a virtual X server and the tools that drive it, AT-SPI for the screen
#            reader's view, Chromium for the page
#
# Further words are packages of their own that a script wants.
set -euo pipefail

run=(
  build-essential cmake ninja-build pkg-config
  libfmt-dev libtinyxml2-dev nlohmann-json3-dev qt6-base-dev
  # the window at run time: platform plugins and the fonts behind "arial"
  qt6-qpa-plugins fontconfig fonts-liberation
)
package=(dpkg-dev lintian desktop-file-utils appstream)
web=(
  build-essential cmake ninja-build libfmt-dev libtinyxml2-dev nlohmann-json3-dev emscripten
  # dpkg-source, for tinyxml2 from its source package; Debian's Python, for the assembly
  dpkg-dev python3
)
test=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
  # driving the real window under a virtual X server
  xvfb xauth xdotool xclip
  # the screen reader's view: AT-SPI on a session bus of the test's own
  at-spi2-core gir1.2-atspi-2.0 python3-gi dbus-daemon
  # the page in a browser
  chromium chromium-driver python3-selenium
)

packages=()
for word in "$@"; do
  case "$word" in
    run) packages+=("${run[@]}") ;;
    package) packages+=("${run[@]}" "${package[@]}") ;;
    web) packages+=("${web[@]}") ;;
    test)
      packages+=("${run[@]}" "${package[@]}" "${web[@]}" "${test[@]}")
      # npm, for axe-core in the page's tests; the machine's own when it has one.
      if ! command -v npm >/dev/null; then
        packages+=(npm)
      fi
      ;;
    *) packages+=("$word") ;;
  esac
done
if [[ ${#packages[@]} -eq 0 ]]; then
  echo "usage: scripts/setup.sh run|package|web|test... [PACKAGE...]" >&2
  exit 2
fi

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
