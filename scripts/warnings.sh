#!/usr/bin/env bash
# Builds every target in every build type with GCC 12 and with clang 14, warnings as errors,
# each in a folder of its own under build-warnings/. Slow (eight whole builds); the test command
# covers the default and release builds with GCC and the fuzz targets with clang.
#
# usage: scripts/warnings.sh [BUILD_TYPE...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
types=("$@")
[[ ${#types[@]} -gt 0 ]] || types=(Debug Release RelWithDebInfo MinSizeRel)
for compiler in g++-12 clang++-14; do
  for type in "${types[@]}"; do
    echo "== $compiler $type"
    dir="build-warnings/$compiler-$type"
    cmake --preset default -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
      -DQUILMERE_WERROR=ON >/dev/null
    cmake --build "$dir" >"$dir.log" 2>&1 || { tail -n 40 "$dir.log" >&2; exit 1; }
    if grep -q "warning:" "$dir.log"; then
      grep -A5 "warning:" "$dir.log" >&2
      exit 1
    fi
  done
done
echo "every build type built without a warning with both compilers"
