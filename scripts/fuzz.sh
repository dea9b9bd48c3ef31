#!/usr/bin/env bash
# Runs the fuzz targets, one after the other, from the sanitizer build.
#
#   scripts/fuzz.sh --runs 200000            each target for a fixed number of inputs (CI)
#   scripts/fuzz.sh --time 3600 products     one target for an hour
#
# Targets: fieldreader, catalogue, products, elements, registry, marker, results, teacherset,
# datagen (all when none is named). Each starts from
# the committed seeds in fuzz/corpus/<target> and keeps what it finds in
# build-sanitize/fuzz-corpus/<target>, so a later run goes on from there. An input that
# breaks a target is saved as build-sanitize/fuzz-findings/<target>-crash-<hash>, and
# the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-runs=200000)
case "${1:-}" in
  --runs) limit=(-runs="$2"); shift 2 ;;
  --time) limit=(-max_total_time="$2"); shift 2 ;;
esac
targets=("$@")
((${#targets[@]})) || targets=(fieldreader catalogue products elements registry marker results teacherset
                               datagen)

scripts/sanitize-build.sh --target "${targets[@]/#/fuzz_}"
export DBUS_SESSION_BUS_ADDRESS=disabled
export UBSAN_OPTIONS=print_stacktrace=1

for target in "${targets[@]}"; do
  corpus=build-sanitize/fuzz-corpus/$target
  mkdir -p "$corpus" build-sanitize/fuzz-findings
  echo "== fuzz_$target ${limit[*]}"
  build-sanitize/fuzz/fuzz_$target "${limit[@]}" -print_final_stats=1 \
    -artifact_prefix="build-sanitize/fuzz-findings/$target-" "$corpus" "fuzz/corpus/$target"
done
