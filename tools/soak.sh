#!/usr/bin/env bash
# Plays the real game for a long while (30 minutes by default) with random clicks, window
# resizes, hiding and showing the window, and key presses, under a private Xvfb display. Logs
# the game's resident memory once a minute and checks that it is still running and drawing.
# Not a test: run it by hand (it takes the whole time) and read the figures at the end.
#
#   bash tools/soak.sh [build-dir] [minutes]        (SOAK_MINUTES also sets the time)
#
# Exits non-zero if the game dies, stops drawing, or its memory keeps growing.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$root/build}" && pwd)"
minutes="${2:-${SOAK_MINUTES:-30}}"

if [ -z "${SOAK_INSIDE_XVFB:-}" ]; then
  SOAK_INSIDE_XVFB=1 exec bash "$root/tools/with_xvfb.sh" bash "$0" "$build_dir" "$minutes"
fi

log="$build_dir/soak.log"
out="$build_dir/soak-game.out"
: >"$log"
say() { echo "$*" | tee -a "$log"; }

cd "$build_dir/game"
./chutewise >"$out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --pid "$pid" --name '^Chutewise$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  say "the game's window never appeared"
  exit 1
fi
xdotool windowmove --sync "$window" 0 0
# Past the title first, where a random click or key might choose Quit; once a game has begun
# the title never comes back.
sleep 1
xdotool mousemove --window "$window" 400 300 click 1
sleep 0.5
xdotool mousemove --window "$window" 400 300 click 1

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null; }
# Clock ticks of processor time the game has used: a game stuck on a lock uses none.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
shot_sum() { import -silent -window "$window" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-12; }

random_below() { echo $((RANDOM % $1)); }

# One random action of a player (or a window system) that is not quitting.
act() {
  local width height
  read -r width height < <(xdotool getwindowgeometry "$window" 2>/dev/null |
    awk -F'[ x]+' '/Geometry/ { print $3, $4 }')
  width=${width:-800}
  height=${height:-600}
  case $(random_below 20) in
    0) xdotool windowsize "$window" $((200 + $(random_below 1000))) $((150 + $(random_below 800))) ;;
    1) xdotool windowunmap "$window"; sleep 0.5; xdotool windowmap "$window" ;;
    2) xdotool windowfocus "$window"
       xdotool key "$(printf '%s\n' p m space a F11 Return Up Left 1 | shuf -n 1)" ;;
    3) xdotool mousemove --window "$window" $(random_below "$width") $(random_below "$height") ;;
    *) xdotool mousemove --window "$window" $(random_below "$width") $(random_below "$height") \
         click $((1 + $(random_below 3))) ;;
  esac
}

start=$(date +%s)
end=$((start + minutes * 60))
say "soak of $minutes min: pid $pid, window $window"
say "minute  rss_mb  cpu_s  pictures_changed"
rss_log=()
max_rss=0
minute=0
last_sum=$(shot_sum)
last_ticks=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)
status=0
while [ "$(date +%s)" -lt "$end" ]; do
  minute_end=$(( $(date +%s) + 60 ))
  changed=0
  while [ "$(date +%s)" -lt "$minute_end" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      say "the game died in minute $((minute + 1)); its last lines:"
      tail -n 20 "$out" | tee -a "$log"
      exit 1
    fi
    act >/dev/null 2>&1
    sleep 0.$((2 + $(random_below 7)))
    # Shown again and large enough to see, the picture must keep changing now and then.
    xdotool windowmap "$window" >/dev/null 2>&1
    sum=$(shot_sum)
    if [ -n "$sum" ] && [ "$sum" != "$last_sum" ]; then
      changed=$((changed + 1))
      last_sum=$sum
    fi
  done
  minute=$((minute + 1))
  rss=$(rss_mb)
  ticks=$(cpu_ticks)
  rss_log+=("$rss")
  max_rss=$(awk -v a="$max_rss" -v b="$rss" 'BEGIN { print (b > a) ? b : a }')
  say "$(printf '%6d  %6s  %5d  %d' "$minute" "$rss" $(((ticks - last_ticks) / ticks_per_second)) \
    "$changed")"
  # The game-over screen stands still by design; a game that neither draws anything new nor
  # uses any processor time for a whole minute has stopped.
  if [ "$changed" -eq 0 ] && [ "$ticks" -eq "$last_ticks" ]; then
    say "the game stopped: no new picture and no processor time for a whole minute"
    status=1
  fi
  last_ticks=$ticks
done

# Flat: the mean of the last five minutes against that of minutes 2 to 6 (the first minute
# loads everything). The window's own buffers grow and shrink with its size by a few MB.
early=$(printf '%s\n' "${rss_log[@]:1:5}" | awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n }')
late=$(printf '%s\n' "${rss_log[@]: -5}" | awk '{ s += $1; n++ } END { if (n) printf "%.1f", s / n }')
say "resident memory: minutes 2-6 ${early:-?} MB on average, last five ${late:-?} MB, peak ${max_rss} MB"
if [ -n "$early" ] && [ -n "$late" ] &&
  awk -v a="$early" -v b="$late" 'BEGIN { exit !(b - a > 16) }'; then
  say "memory grew over the run"
  status=1
fi
xdotool windowmap "$window" windowfocus "$window" 2>/dev/null
xdotool key Escape
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  say "the game did not end on Escape"
  status=1
else
  wait "$pid"
  code=$?
  say "exit code on Escape: $code"
  [ "$code" -eq 0 ] || status=1
fi
say "lines the game wrote: $(wc -l <"$out")"
exit $status
