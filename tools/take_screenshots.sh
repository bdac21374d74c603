#!/usr/bin/env bash
# Plays the real game under the current X display and saves the README's screenshots.
# Run through `make screenshots`, which provides a private Xvfb display.
set -euo pipefail
build_dir="$(realpath "${1:-build}")"
cd "$(dirname "$0")/.."
out_dir="$(pwd)/docs/screenshots"
mkdir -p "$out_dir"

# The game keeps its best score in a folder of its own here, not in the user's.
data_home="$(mktemp -d)"
game_pid=""
stop_game() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}
trap 'stop_game; rm -rf "$data_home"' EXIT

start_game() {
  (cd "$build_dir/game" && XDG_DATA_HOME="$data_home" CHUTEWISE_SEED=1 exec ./chutewise >/tmp/chutewise-screenshots.log 2>&1) &
  game_pid=$!
  window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --pid "$game_pid" --name '^Chutewise$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "The game window did not appear" >&2; exit 1; }
  xdotool windowmove --sync "$window" 10 10
  sleep 1
}

click() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.2
}

keys() {
  xdotool mousemove --window "$window" 2 2
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$@"
  sleep 0.3
}

shoot() {
  import -silent -window "$window" -depth 8 "$out_dir/$1"
  echo "Saved docs/screenshots/$1"
}

# The settings screen, reached with the keys from the title menu.
start_game
xdotool mousemove --window "$window" 2 2
xdotool key Down Down Return
sleep 1
shoot settings.png
stop_game

# Title screen with its menu, then the live game with a few ramps switched on and mail on its way.
start_game
shoot title.png
click 400 300
click 700 550
for point in "212 149" "437 149" "362 224" "587 224" "420 317" "287 374"; do
  click $point
done
xdotool mousemove --window "$window" 212 149
sleep 11
shoot live.png
stop_game

# A game left alone ends by itself: the game-over screen, where it enters a table of earlier
# games and its name is typed.
mkdir -p "$data_home/chutewise"
cat >"$data_home/chutewise/scores" <<'TABLE'
version=1
classic.100.1=61 2026-12-28 4021 655 Ada
classic.100.2=23 2026-12-30 77 260 Grace
classic.100.3=9 2027-01-02 512 118 Linus
classic.100.4=3 2027-01-03 9 47 Ken
rush.100.1=14 2027-01-02 31 190 Ada
name=Player
TABLE
start_game
click 400 300
click 700 550
for _ in $(seq 1 300); do
  grep -q "./img/end.jpg" /tmp/chutewise-screenshots.log && break
  sleep 0.5
done
sleep 1
shoot game-over.png
keys BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace M i m a
sleep 0.5
shoot name-entry.png
keys Return
stop_game

# The scores screen, chosen on the title menu.
start_game
keys Down Down Down Return
sleep 0.5
shoot scores.png
stop_game
