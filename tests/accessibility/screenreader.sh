#!/usr/bin/env bash
# Starts the program from a copy of an install folder on a virtual display of its own,
# with a private session bus and the accessibility bus, and reads it as a screen reader
# does (screenreader.py). Links open in a fake browser that only records the address.
#   screenreader.sh <install folder>
# Needs Xvfb, dbus-run-session, at-spi2-core and python3-pyatspi (install-deps.sh).
set -euo pipefail
install=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
display_pid=
# The display is gone before this ends: one that is still closing would take the
# socket of a display started next under the same number with it.
cleanup() {
  if [[ -n $display_pid ]]; then
    kill "$display_pid" 2>/dev/null
    wait "$display_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Hard links read like a copy; agree.dat is replaced, never written through.
cp -al "$install" "$work/ionora"
rm "$work/ionora/agree.dat"
printf 'yes\r\n' > "$work/ionora/agree.dat"

mkdir -p "$work/bin" "$work/home/runtime"
chmod 700 "$work/home/runtime"
cat > "$work/bin/xdg-open" <<FAKE
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened"
FAKE
chmod +x "$work/bin/xdg-open"

# On the first free display number, so that runs never collide. The display does not
# reset when its last client leaves: the accessibility bus's launcher connects and goes
# before the program does, and a display resetting then refuses the program.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2> "$work/xvfb.log" &
display_pid=$!
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "screenreader: no display: $(cat "$work/xvfb.log")"; exit 1; }

status=0
env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" XDG_RUNTIME_DIR="$work/home/runtime" \
  DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
  dbus-run-session -- /usr/bin/python3 "$here/screenreader.py" "$work/ionora/ionora" \
  "$work/opened" 2> "$work/bus.log" || status=$?
if ((status != 0)); then
  echo "screenreader: the program and the buses said:"
  cat "$work/program.log" "$work/bus.log" "$work/xvfb.log" 2>/dev/null
fi
exit "$status"
