#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it, starts the installed game
# from / on a private Xvfb display until its title screen shows, and removes the package
# again. Needs root (dpkg -i); CI runs it after the test suite.
set -euo pipefail
build_dir="${1:-build}"
cd "$(dirname "$0")/.."
here=$(pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "check_package: needs root to install the package" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' chutewise 2>/dev/null | grep -q "install ok installed"; then
  echo "check_package: chutewise is installed already; remove it first (dpkg -r chutewise)" >&2
  exit 1
fi

work=$(mktemp -d /tmp/chutewise-package-XXXXXX)
trap 'dpkg -r chutewise >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

if ! cmake --build "$build_dir" --target package -j 2 >"$work/build.txt" 2>&1; then
  cat "$work/build.txt" >&2
  echo "check_package: the package did not build" >&2
  exit 1
fi
deb=$(ls -t "$build_dir"/chutewise_*.deb | head -n 1)
echo "check_package: $deb"

lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
if [ "$lintian_status" -ne 0 ]; then
  echo "check_package: lintian reports errors" >&2
  exit 1
fi

dpkg -i "$deb" >/dev/null
game=$(dpkg -L chutewise | grep -E '/(bin|games)/chutewise$')
font=$(dpkg -L chutewise | grep -E '/ARIBLK.TTF$')
[ -e "$font" ] || { echo "check_package: $font leads nowhere" >&2; exit 1; }

# Started from /, which holds no img/: the game must find its data from its own place.
cat >"$work/run.sh" <<EOF
set -u
cd /
"$game" >"$work/out.txt" 2>&1 &
pid=\$!
window=""
for _ in \$(seq 1 300); do
  kill -0 \$pid 2>/dev/null || break
  window=\$(xdotool search --onlyvisible --pid \$pid --name '^Chutewise\$' 2>/dev/null | head -n 1)
  [ -n "\$window" ] && grep -q "Loaded texture ./img/splash.jpg" "$work/out.txt" && break
  window=""
  sleep 0.1
done
if [ -n "\$window" ]; then
  xdotool windowmove --sync "\$window" 0 0
  # Let a few frames be drawn after the move.
  sleep 1
  import -silent -window "\$window" "$work/title.png"
  # Two clicks into the live game, which reads the font through its link.
  for _ in 1 2; do
    xdotool mousemove --window "\$window" 400 300 click 1
    sleep 0.5
  done
  for _ in \$(seq 1 100); do
    grep -q "Loaded texture ./img/fg.png" "$work/out.txt" && break
    sleep 0.1
  done
  sleep 1
fi
kill \$pid 2>/dev/null
wait \$pid 2>/dev/null
exit 0
EOF
bash "$here/tools/with_xvfb.sh" bash "$work/run.sh"

fail() {
  echo "check_package: $*" >&2
  grep -v '^ALSA lib' "$work/out.txt" >&2 || true
  exit 1
}
[ -s "$work/title.png" ] || fail "the installed game showed no window"
grep -q "Loaded texture ./img/fg.png" "$work/out.txt" || fail "the installed game did not start a game"
grep -v '^ALSA lib' "$work/out.txt" | grep -q "Couldn't\|failed\|no game data\|ERROR" &&
  fail "the installed game reported a load error"
# The title picture, not the grey clear colour or a flat quad: its pixels vary widely.
spread=$(convert "$work/title.png" -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.1) }' ||
  fail "the window shows no picture (standard deviation $spread)"
echo "check_package: no lintian errors; the installed game started from / shows its title" \
  "screen and starts a game without load errors"
