#!/usr/bin/env bash
# The game in the hand: a scripted hand (bench/hand_driver.cpp) moves the pointer over the
# ramps in small steps and switches one about every second, and every buffer swap is stamped
# by the swap probe (bench/swap_probe.cpp). Beside it, in the same run, a bare loop paced as
# the game is (bench/paced_window.cpp). Reports for both the frame intervals (median, p95,
# p99, p99.9 and the share over 25 and 33 ms), and for the game the click-to-photon latency
# (from the click sent to the first swap whose frame shows the clicked ramp changed), the
# first live frame after the click that starts the game, and the CPU in % of a core while
# the game is live, and the frame interval at each switch to the game-over screen when the
# hand loses a game. Gaps of 250 ms or more are still screens (the game-over screen between
# games, whose clicks start the next game) and count neither as intervals nor towards CPU.
# Needs an X display and the programs of `make bench`, which runs it under a private Xvfb.
# Usage: bench/hand.sh [build dir] [seconds for each of the two]
set -euo pipefail
build_dir="$(realpath "${1:-build}")"
seconds="${2:-60}"
probe="$build_dir/bench/libswap_probe.so"
driver="$build_dir/bench/hand_driver"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

now_ns() {
  date +%s%N
}

find_window() {
  local name="$1" window=""
  for _ in $(seq 1 400); do
    window="$(xdotool search --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "the window $name did not appear" >&2; exit 1; }
  echo "$window"
}

# CPU ticks (user and system, all threads) of the process, with the wall clock, every second
# until it ends or the time is up.
sample_cpu() {
  local until="$1"
  while [ "$(now_ns)" -lt "$until" ] && [ -r "/proc/$pid/stat" ]; do
    echo "$(now_ns) $(awk '{print $14 + $15}' "/proc/$pid/stat")"
    sleep 1
  done
}

# Frame intervals between swaps after the given time, in ms: median, p95, p99, p99.9, share
# over 25 and 33 ms.
intervals() {
  local log="$1" from="$2"
  awk -v from="$from" '$1 == "swap" && $2 >= from {
      if (last) { d = ($2 - last) / 1e6; if (d < 250) print d }
      last = $2
    }' "$log" | sort -n | awk '
    { v[NR] = $1; if ($1 > 25) o25++; if ($1 > 33) o33++ }
    function q(p,  i) { i = int(p * NR + 0.999999); if (i < 1) i = 1; if (i > NR) i = NR; return v[i] }
    END {
      if (NR == 0) { print "no frames"; exit }
      printf "%d intervals: median %.1f ms, p95 %.1f, p99 %.1f, p99.9 %.1f; over 25 ms %.2f %%, over 33 ms %.2f %%\n",
        NR, q(0.5), q(0.95), q(0.99), q(0.999), 100 * o25 / NR, 100 * o33 / NR
    }'
}

# The bare loop.
(cd "$work" && CHUTEWISE_SWAP_LOG="$work/bare.log" LD_PRELOAD="$probe" \
  exec "$build_dir/bench/paced_window" >/dev/null 2>&1) &
pid=$!
find_window '^paced window$' >/dev/null
sleep 1
bare_from="$(now_ns)"
sleep "$seconds"
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=""
echo "bare paced loop: $(intervals "$work/bare.log" "$bare_from")"

# The game, its ramps' middles watched (as the driver lists them).
(cd "$build_dir/game" && XDG_DATA_HOME="$work" CHUTEWISE_SWAP_LOG="$work/game.log" \
  CHUTEWISE_WATCH_PIXELS="212,149 437,224 362,299 587,374 287,449 512,149" \
  LD_PRELOAD="$probe" exec ./chutewise >/dev/null 2>&1) &
pid=$!
window="$(find_window '^Chutewise$')"
sleep 2
"$driver" "$window" click 400 300 >/dev/null
sleep 1
start_click="$("$driver" "$window" click 400 300 | awk '{print $3}')"
sleep 1
hand_from="$(now_ns)"
sample_cpu "$((hand_from + seconds * 1000000000))" >"$work/cpu.log" &
sampler=$!
"$driver" "$window" "$seconds" >"$work/clicks.log"
wait "$sampler" || true
kill "$pid"; wait "$pid" 2>/dev/null || true
pid=""

echo "game in the hand: $(intervals "$work/game.log" "$hand_from")"
awk -v click="$start_click" '$1 == "swap" && $2 > click { printf "first live frame %.1f ms after the click\n", ($2 - click) / 1e6; exit }' \
  "$work/game.log"
# A click's photon is the first change of its ramp's pixel before the next click.
awk 'FNR == NR { if ($1 == "click") { n++; ramp[n] = $2; at[n] = $3 } next }
     $1 == "change" { changes[++m] = $2 " " $3 }
     END {
       j = 1
       for (i = 1; i <= n; i++) {
         limit = i < n ? at[i + 1] : 9e18
         for (k = 1; k <= m; k++) {
           split(changes[k], c, " ")
           if (c[1] == ramp[i] && c[2] > at[i] && c[2] < limit) { print (c[2] - at[i]) / 1e6; found++; break }
         }
       }
       if (n > found) print "unseen " n - found > "/dev/stderr"
     }' "$work/clicks.log" "$work/game.log" 2>"$work/unseen" | sort -n | awk -v unseen="$(cat "$work/unseen")" '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "click to photon: no click seen"; exit }
      printf "click to photon over %d clicks: median %.1f ms, worst %.1f ms%s\n", NR, v[int((NR + 1) / 2)], v[NR],
        unseen == "" ? "" : " (" unseen " without a change: clicks on a still screen)"
    }'
# The switch to the game-over screen: the interval that ends with a frame in which nearly all
# the watched pixels changed, no click having come in the 300 ms before it.
awk -v from="$hand_from" 'FNR == NR { if ($1 == "click") clicks[++n] = $3; next }
     $2 < from { next }
     $1 == "swap" { if (last && changed >= 5) check(last, before); before = last; last = $2; changed = 0 }
     $1 == "change" { changed++ }
     function check(t, prev,  i) {
       for (i = 1; i <= n; i++) if (clicks[i] < t && clicks[i] > t - 3e8) return
       print (t - prev) / 1e6
     }' "$work/clicks.log" "$work/game.log" | sort -n | awk '
    { v[NR] = $1 }
    END {
      if (NR == 0) { print "game over: none in the run"; exit }
      printf "game-over switch over %d games: median %.1f ms, worst %.1f ms (frame interval)\n", NR, v[int((NR + 1) / 2)], v[NR]
    }'
# CPU over the seconds in which the game drew at least 50 frames.
hz="$(getconf CLK_TCK)"
awk -v hz="$hz" 'FNR == NR { if ($1 == "swap") s[++n] = $2; next }
     { t[++m] = $1; k[m] = $2 }
     END {
       j = 1
       for (i = 2; i <= m; i++) {
         frames = 0
         for (; j <= n && s[j] < t[i]; j++) if (s[j] >= t[i - 1]) frames++
         if (frames >= 50) { ticks += k[i] - k[i - 1]; ns += t[i] - t[i - 1]; used++ }
       }
       if (used == 0) { print "CPU: no live second"; exit }
       printf "CPU while live: %.1f %% of a core over %d s\n", 100 * ticks / hz / (ns / 1e9), used
     }' "$work/game.log" "$work/cpu.log"
