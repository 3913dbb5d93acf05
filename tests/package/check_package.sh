#!/usr/bin/env bash
# Checks a built Debian package as Debian would, and that what it installs works: lintian with
# no error, the desktop entry and the AppStream metainfo valid, the expected files and nothing
# else, dependencies worked out from the binaries, and the installed tool converting the
# example as the build's own does.
#
# usage: check_package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$(dpkg-deb -f "$deb" Version)
[[ "$(basename "$deb")" == "quilmere_${version}_amd64.deb" ]] ||
  fail "the package is named $(basename "$deb"), not quilmere_${version}_amd64.deb"

echo "== lintian"
# Lintian warns when run as root, which CI is; that warning is not about the package.
lintian --fail-on error --tag-display-limit 0 "$deb" 2> >(grep -v "root privileges" >&2) ||
  fail "lintian found errors"

echo "== files"
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/files"
diff -u "$here/files.txt" "$work/files" || fail "the package's files are not the expected ones"

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libfmt9 libtinyxml2-9 libqt6widgets6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
echo "== desktop entry and metainfo"
desktop-file-validate "$work/root/usr/share/applications/org.quilmere.Quilmere.desktop" ||
  fail "the desktop entry is not valid"
appstreamcli validate --no-net \
  "$work/root/usr/share/metainfo/org.quilmere.Quilmere.metainfo.xml" ||
  fail "the metainfo is not valid"
grep -q "<project_license>MIT</project_license>" \
  "$work/root/usr/share/metainfo/org.quilmere.Quilmere.metainfo.xml" ||
  fail "the metainfo does not name the licence"
grep -q "^License: Expat" "$work/root/usr/share/doc/quilmere/copyright" ||
  fail "the copyright file does not name the licence"

echo "== the installed tool"
cli="$work/root/usr/bin/quilmere-cli"
[[ "$("$cli" --version)" == "quilmere-cli $version" ]] || fail "--version does not say $version"
"$cli" --names "$root/examples/names.csv" "$root/examples/dkp-history.xml" >"$work/lines" \
  2>/dev/null || fail "the installed tool could not convert the example"
grep -q '^!dkp \[add\] \[arven#1204,bobby#0042,Cëlia\] \[10\] \[-\] \[On Time Bonus\]$' \
  "$work/lines" || fail "the installed tool converted the example wrongly"
echo "package checks passed: $(basename "$deb")"
