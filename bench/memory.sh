#!/usr/bin/env bash
# Peak resident memory of the game (VmHWM) on the title screen and after some seconds of play,
# with a few ramps switched on and mail falling. Needs an X display and xdotool; `make bench`
# runs it under a private Xvfb.
# Usage: bench/memory.sh [build dir] [seconds of play]
set -euo pipefail
build_dir="$(realpath "${1:-build}")"
play_seconds="${2:-20}"

data_home="$(mktemp -d)"
log="$(mktemp)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$data_home" "$log"
}
trap cleanup EXIT

peak_mb() {
  awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"
}
current_mb() {
  awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"
}

(cd "$build_dir/game" && CHUTEWISE_STARTED_AT_NS="$(date +%s%N)" XDG_DATA_HOME="$data_home" \
  exec ./chutewise >/dev/null 2>"$log") &
pid=$!
for _ in $(seq 1 1200); do
  grep -q '^first frame after' "$log" && break
  sleep 0.05
done
grep -q '^first frame after' "$log" || { echo "the game showed no first frame" >&2; exit 1; }
window=""
for _ in $(seq 1 200); do
  window="$(xdotool search --onlyvisible --pid "$pid" --name '^Chutewise$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "the game window did not appear" >&2; exit 1; }

sleep 2
echo "title screen: peak $(peak_mb) MB, now $(current_mb) MB"

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
click 400 300
click 400 300
for point in "212 149" "437 149" "362 224" "587 224" "420 317" "287 374"; do
  click $point
done
sleep "$play_seconds"
echo "after ${play_seconds} s of play: peak $(peak_mb) MB, now $(current_mb) MB"
