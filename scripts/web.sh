#!/usr/bin/env bash
# Builds the page: build-web/quilmere.html, one file with the conversion library compiled to
# WebAssembly inlined. tinyxml2 is built from Debian's own source package, of the version the
# desktop links, fetched with an apt configuration private to build-web/ (the system's apt
# sources are left as they are); {fmt} is used header-only from libfmt-dev, and JSON from
# nlohmann-json3-dev, header-only too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
build=build-web
mkdir -p "$build"

# Where emscripten's node is not Debian's, it finds Debian's acorn there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

tinyxml2_version=$(dpkg-query -W -f='${Version}' libtinyxml2-dev)
tinyxml2_source="$build/tinyxml2-$tinyxml2_version"
if [[ ! -f "$tinyxml2_source/tinyxml2.cpp" ]]; then
  apt_dir=$(realpath "$build")/apt
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/cache" \
    "$apt_dir/sources.list.d" "$apt_dir/preferences.d"
  # The Debian archive the system already uses, as a source archive of the same release.
  archive=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -nE 's#^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?(https?://[^ ]*/debian)/?([[:space:]].*)?$#\3#p' |
    head -n 1 || true)
  archive=${archive:-http://deb.debian.org/debian}
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $release main" \
    >"$apt_dir/sources.list"
  apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::Etc::Preferences="$apt_dir/preferences"
    -o Dir::Etc::PreferencesParts="$apt_dir/preferences.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o Dir::Cache::Archives="$apt_dir/archives"
    -o Debug::NoLocking=1
  )
  echo "== tinyxml2 $tinyxml2_version from Debian's source package"
  apt-get "${apt_options[@]}" update >/dev/null
  (cd "$apt_dir" && apt-get "${apt_options[@]}" source --download-only \
    "tinyxml2=$tinyxml2_version" >/dev/null)
  rm -rf "$tinyxml2_source"
  dpkg-source --no-check -x "$apt_dir"/tinyxml2_*.dsc "$tinyxml2_source" >/dev/null
fi

# A folder holding only the fmt headers, never /usr/include itself.
fmt_include="$build/fmt-include"
rm -rf "$fmt_include"
mkdir -p "$fmt_include/fmt"
cp /usr/include/fmt/*.h "$fmt_include/fmt/"
# The same for nlohmann's JSON.
json_include="$build/json-include"
rm -rf "$json_include"
mkdir -p "$json_include"
cp -r /usr/include/nlohmann "$json_include/"

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILMERE_TINYXML2_SOURCE="$(realpath "$tinyxml2_source")" \
  -DQUILMERE_FMT_INCLUDE="$(realpath "$fmt_include")" \
  -DQUILMERE_JSON_INCLUDE="$(realpath "$json_include")" "$@" >/dev/null
cmake --build "$build"
size=$(stat -c %s "$build/quilmere.html")
echo "$build/quilmere.html: $size bytes"
if ((size > 1000000)); then
  echo "the page is over 1 MB" >&2
  exit 1
fi
