#!/usr/bin/env bash
# Every file that a build step reads from the build tree is made by a rule of its own:
# configures the project afresh with Ninja (which, unlike make, stops on an input that
# nothing makes and that does not exist yet) and checks every input of every target.
#   tests/build/rules.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$source" -B "$build" -G Ninja -DIONORA_BUILD_BENCHMARKS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cd "$build"
ninja -t targets all | sed 's/: [^:]*$//' | sort -u >outputs.txt
missing=0
while IFS= read -r input; do
  input=${input#\'} input=${input%\'}
  [[ $input == /* ]] || input=$build/$input
  [[ $input == "$build"/* ]] || continue
  [[ -e $input ]] && continue
  relative=${input#"$build"/}
  if ! grep -qxF -e "$relative" -e "$input" outputs.txt; then
    echo "no rule makes $relative, which the build reads"
    missing=1
  fi
done < <(ninja -t inputs all)
((missing == 0)) && echo "every input in the build tree has a rule"
exit "$missing"
