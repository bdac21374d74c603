#!/usr/bin/env bash
# Runs a command with DISPLAY pointing at a private Xvfb server that is stopped afterwards.
# The one way this project starts an X server: make targets and test processes alike.
set -euo pipefail

# The display is named explicitly: Xvfb's own search for a free number (-displayfd without a
# number) opens and unlinks the sockets of servers already running, which cuts off their
# clients. Named, the server takes its lock first and simply fails if the number is taken.
# -noreset: by default the server resets when its last client leaves, and a client that
# connects at that moment is dropped ("failed to open display"); tests come and go all the time.
# -br: a black root, so a window that has not drawn yet shows black rather than a pattern.
display_file=$(mktemp)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }; rm -f "$display_file"' EXIT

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
  Xvfb ":${n}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -br 3>"$display_file" </dev/null >/dev/null 2>&1 &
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
"$@"
