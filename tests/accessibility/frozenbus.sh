#!/usr/bin/env bash
# Starts the program on a virtual display of its own with each desktop bus that a
# student's session may leave hanging, and checks that its first window is up within
# 3 seconds all the same, that it says on standard error that it starts without the
# screen reader bridge, and that with buses that answer it says nothing of the kind.
#   frozenbus.sh <install folder>
# Needs Xvfb, xdotool, dbus-daemon, at-spi2-core and python3 (install-deps.sh).
set -euo pipefail
install=$(realpath "$1")

work=$(mktemp -d)
pids=()
cleanup() {
  # Stopped daemons are woken, so that they end when told to.
  for pid in "${pids[@]}"; do
    kill -CONT "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # A launcher that a bus of this run started, and no other, is ended too.
  for pid in $(pgrep -f at-spi-bus-launcher); do
    if grep -qzx "HOME=$work/home" "/proc/$pid/environ" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "frozenbus: $*"; exit 1; }

# Hard links read like a copy; agree.dat is the copy's own.
cp -al "$install" "$work/ionora"
rm "$work/ionora/agree.dat"
printf 'no\r\n' > "$work/ionora/agree.dat"
mkdir -p "$work/home/runtime"
chmod 700 "$work/home/runtime"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2> "$work/xvfb.log" &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "no display: $(cat "$work/xvfb.log")"
display=":$(head -n 1 "$work/display")"

# A socket that takes every connection and never says a word.
silent_socket() {
  python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(64)
kept = []
while True:
    kept.append(s.accept()[0])
' "$1" &
  pids+=($!)
  for _ in $(seq 50); do [[ -S $1 ]] && return; sleep 0.1; done
  fail "no silent socket at $1"
}

# A socket whose queue of connections is full, as a stopped daemon's is once enough
# clients have knocked: a connection is neither taken nor refused.
full_socket() {
  python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(0)
waiting = []
while True:
    c = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    c.setblocking(False)
    try:
        c.connect(sys.argv[1])
    except BlockingIOError:
        break
    waiting.append(c)
open(sys.argv[1] + ".full", "w").close()
time.sleep(3600)
' "$1" &
  pids+=($!)
  for _ in $(seq 50); do [[ -e $1.full ]] && return; sleep 0.1; done
  fail "no full socket at $1"
}

# A session bus of its own at the socket, its daemon's process id in bus_pid.
session_bus() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home/runtime" \
    dbus-daemon --session --nofork --address="unix:path=$1" 2>> "$work/bus.log" &
  bus_pid=$!
  pids+=("$bus_pid")
  for _ in $(seq 50); do [[ -S $1 ]] && return; sleep 0.1; done
  fail "no session bus at $1"
}

# The accessibility bus's launcher, started on the session bus as a desktop starts it,
# its process id in launcher_pid and its bus daemon's in a11y_pid.
accessibility_bus() {
  DBUS_SESSION_BUS_ADDRESS="unix:path=$1" dbus-send --session --dest=org.a11y.Bus \
    --print-reply=literal /org/a11y/bus org.a11y.Bus.GetAddress > "$work/a11y-address" ||
    fail "no accessibility bus on $1"
  launcher_pid=$(DBUS_SESSION_BUS_ADDRESS="unix:path=$1" dbus-send --session \
    --dest=org.freedesktop.DBus --print-reply=literal /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{print $2}')
  a11y_pid=$(pgrep -n -P "$launcher_pid" dbus-daemon)
  [[ -n $launcher_pid && -n $a11y_pid ]] || fail "no accessibility bus launcher on $1"
  pids+=("$a11y_pid" "$launcher_pid")
}

# Starts the program with the environment given and waits at most 3 s for a window of
# it to show; says how long it took. Its standard error is kept in $work/program.log.
start_program() {
  local started elapsed program
  started=$(date +%s%N)
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home/runtime" \
    DISPLAY="$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$@" \
    "$work/ionora/ionora" 2> "$work/program.log" &
  program=$!
  shown=
  while (( ($(date +%s%N) - started) / 1000000 < 3000 )); do
    if DISPLAY=$display xdotool search --onlyvisible --class ionora > /dev/null 2>&1; then
      shown=yes
      break
    fi
    sleep 0.05
  done
  elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
  kill "$program" 2>/dev/null || true
  kill -CONT "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  [[ -n $shown ]] || fail "$case: no window within 3 s; the program said: $(cat "$work/program.log")"
  echo "$case: first window after $elapsed ms"
}

bridge_left_out() {
  grep -q "^Ionora: the $1 bus (.*) does not answer; starting without the screen reader bridge$" \
    "$work/program.log" || fail "$case: it did not say the $1 bus does not answer: $(cat "$work/program.log")"
}

case="a session bus whose daemon is stopped"
session_bus "$work/stopped-bus"
kill -STOP "$bus_pid"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/stopped-bus"
bridge_left_out session

case="a session bus socket that never answers"
silent_socket "$work/silent-bus"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent-bus"
bridge_left_out session

case="a session bus socket whose queue is full"
full_socket "$work/full-bus"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/full-bus"
bridge_left_out session

case="an accessibility bus address that never answers"
session_bus "$work/bus"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" AT_SPI_BUS_ADDRESS="unix:path=$work/silent-bus"
bridge_left_out accessibility

# No bus at all fails at once, in the bridge as in the probe: nothing to say.
case="a session bus address with no socket there"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
if grep -q "does not answer" "$work/program.log"; then
  fail "$case: it left the bridge out: $(cat "$work/program.log")"
fi

# A session bus where no accessibility bus has started: the bridge waits for one to
# appear and starts none, nor does asking first.
case="a session bus without an accessibility bus"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
if grep -q "does not answer" "$work/program.log"; then
  fail "$case: it left the bridge out: $(cat "$work/program.log")"
fi
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" dbus-send --session --dest=org.freedesktop.DBus \
  --print-reply=literal /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
  string:org.a11y.Bus | grep -q false || fail "$case: an accessibility bus was started"

case="buses that answer"
accessibility_bus "$work/bus"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
if grep -q "does not answer" "$work/program.log"; then
  fail "$case: it left the bridge out: $(cat "$work/program.log")"
fi

case="an accessibility bus whose daemon is stopped"
kill -STOP "$a11y_pid"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
bridge_left_out accessibility
kill -CONT "$a11y_pid"

case="an accessibility bus launcher that is stopped"
kill -STOP "$launcher_pid"
start_program DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
bridge_left_out accessibility
kill -CONT "$launcher_pid"
