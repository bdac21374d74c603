#!/usr/bin/env bash
# Runs a command with DISPLAY pointing at a private Xvfb server that is stopped afterwards.
# The one way this project starts an X server: make targets and test processes alike.
#   with_xvfb.sh [--screen WIDTHxHEIGHT] command...
# The screen is 1280x800 unless given: room for the windows the tests make, and small enough
# that the game opens at its 800 by 600 there.
set -euo pipefail
screen="1280x800"
if [ "${1:-}" = "--screen" ]; then
  screen="$2"
  shift 2
fi

# The display is named explicitly: Xvfb's own search for a free number (-displayfd without a
# number) opens and unlinks the sockets of servers already running, which cuts off their
# clients. Named, the server takes its lock first and simply fails if the number is taken.
# -noreset: by default the server resets when its last client leaves, and a client that
# connects at that moment is dropped ("failed to open display"); tests come and go all the time.
# -br: a black root, so a window that has not drawn yet shows black rather than a pattern.
display_file=$(mktemp)
bus_file=$(mktemp)
xvfb_pid=""
bus_pid=""
stop_servers() {
  if [ -n "$bus_pid" ]; then
    kill "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$display_file" "$bus_file"
}
trap stop_servers EXIT

# Many of these run at once (one per test process); starting each search at a different place
# keeps them from all racing for the same numbers.
first=100
range=800
offset=$(($$ % range))
number=""
for attempt in $(seq 0 39); do
  n=$((first + (offset + attempt) % range))
  [ -e "/tmp/.X${n}-lock" ] && continue
  : >"$display_file"
  Xvfb ":${n}" -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -br 3>"$display_file" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  # The server writes its number once it accepts clients; it exits if the number was taken.
  for _ in $(seq 1 200); do
    if [ -s "$display_file" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  if [ -s "$display_file" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    number="$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done

if [ -z "$number" ] || ! DISPLAY=":${number}" xdpyinfo >/dev/null 2>&1; then
  echo "Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":${number}"

# SDL's sound set-up asks for the D-Bus session bus. Without one, libdbus forks the game to run
# dbus-launch while the game's other threads run; in a sanitized build that child can hang
# before it runs anything (the sanitizer's allocator may be locked by another thread at the
# fork), and the game then waits for it for ever. A bus of our own, as a desktop session has,
# spares the fork; a bus given already (a nested call, the developer's own) is kept.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$bus_file" </dev/null >/dev/null 2>&1 &
  bus_pid=$!
  for _ in $(seq 1 100); do
    if [ -s "$bus_file" ] || ! kill -0 "$bus_pid" 2>/dev/null; then
      break
    fi
    sleep 0.02
  done
  if [ -s "$bus_file" ]; then
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$bus_file")"
    export DBUS_SESSION_BUS_ADDRESS
  fi
fi

"$@"
