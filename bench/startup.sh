#!/usr/bin/env bash
# Time from process start to the first frame on screen, for the game, for a bare GLUT window
# that only clears and swaps (bench/bare_window.cpp) and for that window showing the title
# picture as the game does and nothing else (bench/title_window.cpp), run in turns. All are
# started with the swap probe preloaded (bench/swap_probe.cpp), which writes at the first buffer
# swap the time since CHUTEWISE_STARTED_AT_NS (the wall clock at which this script started the
# program) and the CPU time used. Prints every run, the medians and the ratios to the bare window.
# Needs an X display and the programs of `make bench`, which runs it under a private Xvfb.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
build_dir="$(realpath "${1:-build}")"
runs="${2:-10}"
game_dir="$build_dir/game"
bare="$build_dir/bench/bare_window"
title="$build_dir/bench/title_window"
probe="$build_dir/bench/libswap_probe.so"

# The game keeps its best score here, not in the user's folder.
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

# Starts the program in its folder, waits for its first-frame line, stops it and prints the
# wall-clock and CPU milliseconds it reported.
first_frame() {
  local folder="$1" program="$2"
  : >"$log"
  local started
  started="$(date +%s%N)"
  (cd "$folder" && CHUTEWISE_STARTED_AT_NS="$started" XDG_DATA_HOME="$data_home" \
    LD_PRELOAD="$probe" exec "$program" >/dev/null 2>"$log") &
  pid=$!
  for _ in $(seq 1 1200); do
    grep -q '^first frame after' "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  local line
  line="$(grep -m1 '^first frame after' "$log" || true)"
  if [ -z "$line" ]; then
    echo "$program showed no first frame" >&2
    exit 1
  fi
  # "first frame after W ms, C ms of CPU"
  echo "$line" | awk '{print $4, $6}'
}

median() {
  sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# One run of each first, unmeasured, so both find the same warm file cache.
first_frame "$game_dir" ./chutewise >/dev/null
first_frame "$game_dir" "$bare" >/dev/null
first_frame "$game_dir" "$title" >/dev/null

bare_wall=()
bare_cpu=()
title_wall=()
title_cpu=()
game_wall=()
game_cpu=()
for run in $(seq 1 "$runs"); do
  read -r wall cpu < <(first_frame "$game_dir" "$bare")
  bare_wall+=("$wall")
  bare_cpu+=("$cpu")
  read -r wall cpu < <(first_frame "$game_dir" "$title")
  title_wall+=("$wall")
  title_cpu+=("$cpu")
  read -r wall cpu < <(first_frame "$game_dir" ./chutewise)
  game_wall+=("$wall")
  game_cpu+=("$cpu")
  printf 'run %2d: bare window %6.1f ms (CPU %6.1f)  title window %6.1f ms (CPU %6.1f)  game %6.1f ms (CPU %6.1f)\n' \
    "$run" "${bare_wall[-1]}" "${bare_cpu[-1]}" "${title_wall[-1]}" "${title_cpu[-1]}" \
    "${game_wall[-1]}" "${game_cpu[-1]}"
done

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'
}
bw="$(printf '%s\n' "${bare_wall[@]}" | median)"
bc="$(printf '%s\n' "${bare_cpu[@]}" | median)"
tw="$(printf '%s\n' "${title_wall[@]}" | median)"
tc="$(printf '%s\n' "${title_cpu[@]}" | median)"
gw="$(printf '%s\n' "${game_wall[@]}" | median)"
gc="$(printf '%s\n' "${game_cpu[@]}" | median)"
printf 'median to first frame: bare window %.1f ms, title window %.1f ms, game %.1f ms\n' \
  "$bw" "$tw" "$gw"
printf '  game / bare window = %s, title window / bare window = %s\n' \
  "$(ratio "$gw" "$bw")" "$(ratio "$tw" "$bw")"
printf 'median CPU until then: bare window %.1f ms, title window %.1f ms, game %.1f ms\n' \
  "$bc" "$tc" "$gc"
printf '  game / bare window = %s, title window / bare window = %s\n' \
  "$(ratio "$gc" "$bc")" "$(ratio "$tc" "$bc")"
