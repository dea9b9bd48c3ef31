#!/usr/bin/env bash
# Plays a walk with the real Orca and compares what it said with what it should say.
#   run-walk.sh <install folder> <walk> <output folder>
# <walk> is a path without its ending: <walk>.steps holds the key presses (see
# orca/README.md), <walk>.expected what Orca must say (see check-walk.py). What Orca
# said is kept as <output folder>/<name>.out, the harness's own log beside it, and the
# last runs' folders (Orca's debug log, the program's output) under <output folder>/runs.
set -u
install=$(realpath "$1")
walk=$2
out=$3
here=$(dirname "$(realpath "$0")")
name=$(basename "$walk")
mkdir -p "$out"
export ORCA_RUNS_DIR=$out/runs
# Orca quiet for half a second has said all it will (the harness README says why).
export SETTLE_QUIET=${SETTLE_QUIET:-0.5} SETTLE_MIN=${SETTLE_MIN:-0.2}

status=0
"$here/orca/orca-run.sh" "$install" "$walk.steps" "$out/$name.out" 2> "$out/$name.log" || status=$?
if ((status != 0)); then
  echo "run-walk: the harness ended with status $status:"
  cat "$out/$name.log"
  exit 1
fi
exec /usr/bin/python3 "$here/check-walk.py" "$out/$name.out" "$walk.expected" \
  "$install/catalogue.tsv"
