#!/usr/bin/env bash
# Regenerates img/ and sounds/ from the generators in tools/. Run through `make assets`.
set -euo pipefail
build_dir="${1:-build}"
cd "$(dirname "$0")/.."
"$build_dir/tools/make_pictures" img
"$build_dir/tools/make_pictures" --icons icons
"$build_dir/tools/make_sounds" sounds
# The background tune is written as WAV and encoded to MP3 with LAME.
lame --quiet -b 128 --resample 44.1 sounds/bg.wav sounds/bg.mp3
rm -f sounds/bg.wav
