#!/usr/bin/env bash
# Plays the class report's walk with the real Orca (../screenreader/run-walk.sh) on a
# copy of the install folder whose ionora.conf names a class folder of three students.
#   class-report-walk.sh <install folder> <output folder>
set -u
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
cp -a "$(realpath "$1")" "$work/ionora"
cp -a "$here/walks/class" "$work/class"
printf '[class]\nfolder=%s\n' "$work/class" > "$work/ionora/ionora.conf"
"$here/../screenreader/run-walk.sh" "$work/ionora" "$here/walks/class-report" "$2"
status=$?
rm -rf "$work"
exit "$status"
