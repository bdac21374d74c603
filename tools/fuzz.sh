#!/usr/bin/env bash
# Fuzzes each target in turn for a set time (default 600 s each). New inputs that reach new
# code are kept in <build>/corpus/<target>, seeded from fuzz/corpus/<target>; an input that
# crashes, hangs or leaks is saved in <build>/artifacts/<target>/ and the run fails.
# Needs an X display for the text target (make fuzz starts one).
set -uo pipefail
build_dir="${1:-build-fuzz}"
seconds="${2:-${FUZZ_SECONDS:-600}}"
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=(${FUZZ_TARGETS:-picture sound font text save replay})
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

failed=()
for target in "${targets[@]}"; do
  binary="$build_dir/fuzz/${target}_fuzz"
  corpus="$build_dir/corpus/$target"
  artifacts="$build_dir/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target: $seconds s"
  # 2 GB is far above what any input of a few kilobytes should ever cost.
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$root/fuzz/corpus/$target" 2>"$build_dir/$target.log"; then
    failed+=("$target")
    tail -n 60 "$build_dir/$target.log"
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done [0-9]+ runs' "$build_dir/$target.log" || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]} (inputs in $build_dir/artifacts/)"
  exit 1
fi
echo "Fuzzing found nothing in: ${targets[*]}"
