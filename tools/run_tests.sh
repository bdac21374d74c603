#!/usr/bin/env bash
# Runs the whole suite through CTest on a private Xvfb display; further arguments go to CTest.
# Four at a time even on two cores: the end-to-end tests spend most of their time waiting for
# the game.
set -euo pipefail
build_dir="${1:-build}"
shift || true
cd "$(dirname "$0")/.."
exec bash tools/with_xvfb.sh ctest --test-dir "$build_dir" --output-on-failure -j 4 "$@"
