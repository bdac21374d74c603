#!/usr/bin/env bash
# Fails on any groff warning in a manual page, or on a NAME section that apropos cannot read.
set -euo pipefail
page="$1"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
lexgrog "$page"
