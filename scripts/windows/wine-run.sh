#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine (CTest's emulator for that
# build): wine-run.sh <program.exe> [arguments...]
#
# Wine hands the program no QT_* variable of this environment, so wine-run.bat sets
# them inside Wine. A Qt Test suite (test_*.exe) also writes what it reports to
# $IONORA_WINE_LOGS/<suite>.txt (build-windows/wine-logs unless set).
# IONORA_WINDOWS_PREFIX names the cross-built Qt, whose DLLs and plugins are used
# from there, with the MinGW runtime's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift
build=$(cd "$(dirname "$program")" && while [[ ! -f CMakeCache.txt && $PWD != / ]]; do cd ..; done; pwd)
[[ -f $build/CMakeCache.txt ]] || build=$(dirname "$program")
if [[ -z ${IONORA_WINDOWS_PREFIX:-} ]]; then
  IONORA_WINDOWS_PREFIX=$(sed -n 's/^IONORA_WINDOWS_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
fi
windows() { local path; path=$(realpath -m "$1"); printf 'Z:%s' "${path//\//\\}"; }

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="$(windows "$IONORA_WINDOWS_PREFIX/bin");$(windows "$gcc_runtime");$(windows /usr/x86_64-w64-mingw32/lib)"
export IONORA_WINE_QT_PLUGINS=$(windows "$IONORA_WINDOWS_PREFIX/plugins")

# The offscreen platform on Windows reads its fonts from one folder: the ones the
# windows are laid out for, as on Linux.
fonts=$build/wine-fonts
if [[ ! -d $fonts ]]; then
  mkdir -p "$fonts.new"
  ln -sf /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts.new/"
  mv "$fonts.new" "$fonts" 2>/dev/null || rm -rf "$fonts.new"
fi
export IONORA_WINE_FONTS=$(windows "$fonts")

# The Wine server and its services are started apart from the program, so that they
# hold none of its output open after it ends (CTest would wait for them). They keep
# running for the next program: `WINEPREFIX=<prefix> wineserver -k` ends them
# (scripts/test-windows.sh does).
# One program at a time starts them (CTest starts several at once).
mkdir -p "$WINEPREFIX"
(
  flock 9
  /usr/lib/wine/wineserver64 -p 60 </dev/null >/dev/null 2>&1 || true
  /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
) 9>"$WINEPREFIX/.ionora-start.lock"

arguments=("$@")
name=$(basename "$program" .exe)
if [[ $name == test_* && " $* " != *" -o "* ]]; then
  logs=${IONORA_WINE_LOGS:-$build/wine-logs}
  mkdir -p "$logs"
  rm -f "$logs/$name.txt"
  arguments+=(-o "$(windows "$logs/$name.txt"),txt" -o "-,txt")
fi
exec /usr/lib/wine/wine64 cmd /c "$(windows "$here/wine-run.bat")" "$(windows "$program")" \
  "${arguments[@]}"
