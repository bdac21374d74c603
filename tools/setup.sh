#!/usr/bin/env bash
# Installs from Debian's archive whatever the build, the game and the tests
# need and is not there yet. Runs apt-get as root, or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
  libdevil-dev libfreetype-dev libsdl2-dev libsdl2-mixer-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libbox2d-dev
  fonts-dejavu-core clang-format clang-tidy clang libclang-rt-dev
  xvfb xauth xdotool imagemagick x11-utils dbus-daemon
  lame
  desktop-file-utils appstream man-db lintian dpkg-dev fakeroot
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
