#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each for SECONDS (30 by default) from the seed corpora in tests/fuzz/corpus, with the target's
# dictionary where it has one. Fails on a crash, a sanitizer report, a hang or an exception that
# is not the library's own failure; what made it fail is kept in build-fuzz/artifacts. With
# --merge, the inputs that reached code the seeds do not are merged into tests/fuzz/corpus.
#
# usage: scripts/fuzz.sh [--merge] [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
merge=false
if [[ ${1:-} == --merge ]]; then
  merge=true
  shift
fi
seconds=${1:-30}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(XmlFuzzer CsvFuzzer SplitFuzzer MessagePartsFuzzer CopyLogFuzzer)

bash scripts/build.sh fuzz

mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  case "$target" in
    XmlFuzzer) seeds=tests/fuzz/corpus/xml dictionary=tests/fuzz/xml.dict ;;
    CsvFuzzer) seeds=tests/fuzz/corpus/csv dictionary=tests/fuzz/csv.dict ;;
    SplitFuzzer) seeds=tests/fuzz/corpus/split dictionary=tests/fuzz/csv.dict ;;
    MessagePartsFuzzer) seeds=tests/fuzz/corpus/parts dictionary=tests/fuzz/xml.dict ;;
    CopyLogFuzzer) seeds=tests/fuzz/corpus/copylog dictionary=tests/fuzz/copylog.dict ;;
    *) echo "no fuzz target $target" >&2; exit 2 ;;
  esac
  # New inputs go to a scratch corpus, so the one in the repository stays as it is.
  scratch=$(mktemp -d)
  echo "== $target for ${seconds}s"
  if ! ./build-fuzz/tests/fuzz/"$target" "$scratch" "$seeds" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -dict="$dictionary" \
      -artifact_prefix=build-fuzz/artifacts/"$target"- -print_final_stats=1 \
      2>build-fuzz/"$target".log; then
    tail -n 40 build-fuzz/"$target".log >&2
    rm -rf "$scratch"
    echo "$target found a fault; its input is in build-fuzz/artifacts" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" build-fuzz/"$target".log || true
  if $merge; then
    before=$(find "$seeds" -type f | wc -l)
    ./build-fuzz/tests/fuzz/"$target" -merge=1 -max_len=65536 "$seeds" "$scratch" \
      2>build-fuzz/"$target"-merge.log
    echo "merged: $before seeds, now $(find "$seeds" -type f | wc -l)"
  fi
  rm -rf "$scratch"
done
