#!/usr/bin/env bash
# Runs a command with DISPLAY pointing at a private Xvfb server that is stopped afterwards.
set -euo pipefail

# The server picks a free display number itself and writes it once it accepts clients, so
# runs started at the same moment never share one server (and stop it under each other).
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT

for _ in $(seq 1 100); do
  if [ -s "$display_file" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
number=$(tr -dc '0-9' <"$display_file")
if [ -z "$number" ] || ! DISPLAY=":${number}" xdpyinfo >/dev/null 2>&1; then
  echo "Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":${number}"
"$@"
