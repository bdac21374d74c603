#!/usr/bin/env bash
# What the running game costs: on the title screen, which is drawn only when something changes,
# and in a live game with a few ramps switched on and mail falling. Reports the CPU the process
# used (in % of one core, all its threads together), the frames shown per second (counted by the
# swap probe, bench/swap_probe.cpp) and the peak resident memory (VmHWM). Needs an X display,
# xdotool and the programs of `make bench`, which runs it under a private Xvfb.
# Usage: bench/running.sh [build dir] [seconds measured on each screen]
set -euo pipefail
build_dir="$(realpath "${1:-build}")"
seconds="${2:-10}"
probe="$build_dir/bench/libswap_probe.so"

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
# User and system time of every thread, in clock ticks.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$pid/stat"
}
now_ns() {
  date +%s%N
}

# CPU in % of a core and frames per second over the next $seconds seconds.
measure() {
  local ticks0 ticks1 t0 t1 lines0
  local hz
  hz="$(getconf CLK_TCK)"
  lines0="$(wc -l <"$log")"
  ticks0="$(cpu_ticks)"
  t0="$(now_ns)"
  sleep "$seconds"
  ticks1="$(cpu_ticks)"
  t1="$(now_ns)"
  local cpu frames
  cpu="$(awk -v d="$((ticks1 - ticks0))" -v hz="$hz" -v ns="$((t1 - t0))" \
    'BEGIN {printf "%.1f", 100 * d / hz / (ns / 1e9)}')"
  # From the first to the last count written in the window; none when nothing was drawn.
  frames="$(tail -n +"$((lines0 + 1))" "$log" | awk '/^swaps / {
      if (!n++) {c0 = $2; t0 = $4}
      c1 = $2; t1 = $4
    } END {if (n > 1 && t1 > t0) printf "%.1f", (c1 - c0) / ((t1 - t0) / 1000); else print 0}')"
  echo "CPU $cpu % of a core, $frames frames/s"
}

(cd "$build_dir/game" && XDG_DATA_HOME="$data_home" CHUTEWISE_COUNT_SWAPS=1 \
  CHUTEWISE_STARTED_AT_NS="$(now_ns)" LD_PRELOAD="$probe" exec ./chutewise >/dev/null 2>"$log") &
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
echo "title screen: $(measure), peak memory $(peak_mb) MB"

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
click 400 300
click 400 300
for point in "212 149" "437 149" "362 224" "587 224" "420 317" "287 374"; do
  click $point
done
sleep 1
echo "live game: $(measure), peak memory $(peak_mb) MB"
