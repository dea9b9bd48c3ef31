#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: its control fields and
# contents, the desktop entry and the AppStream file with their validators, and a
# school's install end to end: the package unpacked into a scratch root, the program
# started from there by a user who cannot write the install folder, the terms accepted
# with the mouse and the main window seen. Needs Xvfb and xdotool (install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Ionora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build-test/package/ionora_${version}_amd64.deb
[[ -f $deb ]] || { echo "no package $deb: run scripts/package.sh first" >&2; exit 1; }

fail() { echo "test-package: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }

[[ $(field Package) == ionora ]] || fail "package name"
[[ $(field Version) == "$version" ]] || fail "version"
[[ $(field Architecture) == amd64 ]] || fail "architecture"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "Depends not resolved: $(field Depends)"
[[ $(field Recommends) == "fonts-liberation, hardinfo" ]] || fail "Recommends: $(field Recommends)"

work=$(mktemp -d)
display_pid=
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  [[ -n $display_pid ]] && kill "$display_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
dpkg -x "$deb" "$root"
chmod 755 "$work" "$root"

for path in usr/lib/ionora/ionora usr/lib/ionora/productsA.dat usr/lib/ionora/agree.dat \
            usr/lib/ionora/Store usr/share/applications/ionora.desktop \
            usr/share/metainfo/org.example.ionora.metainfo.xml usr/share/doc/ionora/copyright; do
  [[ -e $root/$path ]] || fail "missing /$path"
done
[[ $(readlink "$root/usr/bin/ionora") == ../lib/ionora/ionora ]] || fail "/usr/bin/ionora link"
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/ionora.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
grep -qx 'Icon=ionora' "$root/usr/share/applications/ionora.desktop" || fail "desktop entry icon"
desktop-file-validate "$root/usr/share/applications/ionora.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.ionora.metainfo.xml"

# A school's install: root owns the install folder; the student is someone else.
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
as_student=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R root:root "$root"
  chown -R nobody:nogroup "$home"
  as_student=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$root/usr/lib/ionora"
fi

exec 3> "$work/display"
Xvfb -displayfd 3 -ac -screen 0 1280x1024x24 -nolisten tcp 2> "$work/xvfb.log" &
display_pid=$!
exec 3>&-
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$DISPLAY" \
  QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled \
  "${as_student[@]}" "$root/usr/bin/ionora" > "$work/program.log" 2>&1 &
program_pid=$!

# The first visible window whose title matches, waiting for it up to 30 s.
window() {
  local ids
  ids=$(timeout 30 xdotool search --sync --onlyvisible --name "$1") || return 1
  echo "${ids%%$'\n'*}"
}
gate=$(window '^License$') || fail "the terms were not shown: $(cat "$work/program.log")"
# "I accept terms of the  License." and "Next >", at their places in the gate (pixels).
xdotool mousemove --window "$gate" 240 432 click 1
sleep 0.5
xdotool mousemove --window "$gate" 236 500 click 1
window '^Ionora' > /dev/null || fail "no main window after accepting: $(cat "$work/program.log")"
kill -0 "$program_pid" || fail "the program ended: $(cat "$work/program.log")"
if command -v import > /dev/null; then
  import -window root build-test/package/installed-program.png
fi

accepted=$(find "$home" -name agree.dat)
[[ -n $accepted && $(od -An -c "$accepted" | tr -s ' ') == " y e s \r \n" ]] ||
  fail "the student's acceptance was not kept in their own folder"
[[ $(cat "$root/usr/lib/ionora/agree.dat") == no* ]] || fail "the install folder's agree.dat changed"
echo "test-package: $deb installs, validates and starts for a student"
