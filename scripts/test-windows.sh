#!/usr/bin/env bash
# Tests the Windows build under Wine (builds it first with scripts/build-windows.sh):
#
# 1. every Qt Test suite of build-windows/ under wine64 with the offscreen platform
#    (CTest, with scripts/windows/wine-run.sh as the emulator; each suite's report in
#    build-windows/wine-logs/<suite>.txt). The suites that test what only the build
#    machine's system has are named, with the reason, and not run;
# 2. the installer on a Wine prefix of its own and a virtual display (Xvfb): a silent
#    install, the installed program started with the real Windows platform, the terms
#    accepted as a student (the acceptance for every user made read-only, as a student
#    finds it), a picture of the main window, a reinstall that keeps the acceptance
#    for every user, and a silent uninstall that leaves only the student's own copy;
# 3. the screenshot tool under Wine on that display, for the windows' pictures.
#
# Pictures go to build-windows/wine-screens/. IONORA_WINDOWS_JOBS: parallel suites.
# --installer-only leaves out the suites.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_suites=1
for arg in "$@"; do
  case $arg in
    --installer-only) run_suites=0 ;;
    *) echo "test-windows.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
build=$root/build-windows
"$root/scripts/build-windows.sh"
jobs=${IONORA_WINDOWS_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
fail() { echo "test-windows.sh: $*" >&2; exit 1; }

echo "test-windows.sh: not run under Wine (their reason):"
sed -n '/^set(IONORA_UNPORTED_/,/^[^#]*)/{s/^ *\([a-z_]*\))\{0,1\} *# *\(.*\)$/  \1: \2/p}' \
  "$root/cmake/windows.cmake"
echo "  the Debian package's test: it installs the .deb (scripts/test-package.sh)"

# ==== The suites
suites=0
if ((run_suites)); then
started=$SECONDS
export WINEPREFIX=$build/wineprefix
# One Wine server and its services for every suite, started before any suite (several
# suites starting in a new prefix at once would each start their own).
/usr/lib/wine/wineserver64 -p 600 </dev/null >/dev/null 2>&1 || true  # one may run already
"$wine" wineboot -i </dev/null >/dev/null 2>&1
rm -rf "$build/wine-logs"
ctest --test-dir "$build" -j "$jobs" --timeout 300 || suites=$?
echo "test-windows.sh: suites run under Wine in $((SECONDS - started)) s"
for log in "$build"/wine-logs/*.txt; do
  echo "  $(basename "$log" .txt): $(grep -a '^Totals' "$log" || echo 'no totals (it ended early)')"
done
/usr/lib/wine/wineserver64 -k || true
fi

# ==== The installer
started=$SECONDS
screens=$build/wine-screens
rm -rf "$screens" && mkdir -p "$screens"
export WINEPREFIX=$build/wine-install
rm -rf "$WINEPREFIX"
"$wine" wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver64 -w
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Ionora"
shared=$drive/ProgramData/Ionora
own=$drive/users/$(id -un)/AppData/Roaming/Ionora
menu_entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Ionora.lnk"
setup=$(ls "$build"/ionora-*-setup.exe)

exec 3> "$build/wine-display"
Xvfb -displayfd 3 -ac -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
display_pid=$!
exec 3>&-
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  # The Wine servers of both prefixes (their services would keep them running).
  WINEPREFIX=$build/wine-install /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  WINEPREFIX=$build/wineprefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  kill "$display_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -s $build/wine-display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$build/wine-display")

"$wine" "$setup" /S
/usr/lib/wine/wineserver64 -w
[[ -f $installed/ionora.exe && -f $installed/uninstall.exe && -f $installed/productsA.dat ]] ||
  fail "the silent install put no program in $installed"
[[ -f $installed/platforms/qwindows.dll ]] || fail "no Windows platform plugin installed"
[[ -f $menu_entry ]] || fail "no Start-menu entry"
grep -qF 'Uninstall\\Ionora]' "$WINEPREFIX/system.reg" || fail "no uninstall entry in the registry"
[[ $(od -An -c "$shared/agree.dat" | tr -s ' ') == " n o \r \n" ]] ||
  fail "the acceptance for every user does not say \"no\""
echo "test-windows.sh: installed silently in $((SECONDS - started)) s ($(du -sh "$installed" | cut -f1))"

window() {
  local ids
  ids=$(timeout 60 xdotool search --sync --onlyvisible --name "$1") || return 1
  echo "${ids%%$'\n'*}"
}
# The acceptance for every user as a student finds it: one the student may not change.
chmod a-w "$shared/agree.dat"
"$wine" "$installed/ionora.exe" >"$build/wine-program.log" 2>&1 &
program_pid=$!
gate=$(window '^License$') || fail "the terms were not shown: $(cat "$build/wine-program.log")"
sleep 1
import -window root "$screens/terms.png"
# "I accept terms of the  License." and "Next >", at their places in the gate (pixels).
xdotool mousemove --window "$gate" 240 432 click 1
sleep 0.5
xdotool mousemove --window "$gate" 236 500 click 1
main=$(window '^Ionora') || fail "no main window after accepting: $(cat "$build/wine-program.log")"
sleep 1
import -window root "$screens/installed-program.png"
kill -0 "$program_pid" || fail "the program ended: $(cat "$build/wine-program.log")"
[[ $(od -An -c "$own/agree.dat" | tr -s ' ') == " y e s \r \n" ]] ||
  fail "the student's acceptance was not kept in $own"
[[ $(od -An -c "$shared/agree.dat" | tr -s ' ') == " n o \r \n" ]] ||
  fail "the acceptance for every user changed"
"$wine" taskkill /f /im ionora.exe >/dev/null 2>&1 || true
wait "$program_pid" 2>/dev/null || true
program_pid=

# A reinstall keeps an administrator's "yes".
chmod u+w "$shared/agree.dat"
printf 'yes\r\n' > "$shared/agree.dat"
"$wine" "$setup" /S
/usr/lib/wine/wineserver64 -w
[[ $(od -An -c "$shared/agree.dat" | tr -s ' ') == " y e s \r \n" ]] ||
  fail "a reinstall did not keep the acceptance for every user"

# The windows as Wine draws them with the Windows platform.
IONORA_WINE_PLATFORM=windows WINEPREFIX=$build/wineprefix \
  "$root/scripts/windows/wine-run.sh" "$build/tools/screenshots/ionora_screenshots.exe" \
  "Z:${screens//\//\\}" >"$build/wine-screenshots.log" 2>&1 ||
  fail "the screenshot tool failed: $(tail -5 "$build/wine-screenshots.log")"

"$wine" "$installed/uninstall.exe" /S
/usr/lib/wine/wineserver64 -w
for _ in $(seq 100); do [[ -e $installed ]] || break; sleep 0.1; done
[[ ! -e $installed ]] || fail "the uninstaller left $installed"
[[ ! -e $shared ]] || fail "the uninstaller left $shared"
[[ ! -e $menu_entry ]] || fail "the uninstaller left the Start-menu entry"
! grep -qF 'Uninstall\\Ionora]' "$WINEPREFIX/system.reg" || fail "the uninstall entry is left"
[[ -f $own/agree.dat ]] || fail "the uninstaller removed the student's own acceptance"
echo "test-windows.sh: installer tested in $((SECONDS - started)) s; pictures in $screens"
if ((suites)); then
  fail "suites failed under Wine; their reports are in $build/wine-logs"
fi
