#!/usr/bin/env bash
# The checks every change must pass: the formatting, clang-tidy, and a build in which every
# warning is an error. Usage: tools/check.sh [build-dir] [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
jobs="${2:-$(nproc 2>/dev/null || echo 2)}"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')

echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# A configure of its own, without the tests' precompiled headers: GCC made them, and clang
# cannot read them. Nothing is built there.
tidy_dir="$build_dir/tidy"
cmake -S . -B "$tidy_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCHUTEWISE_TEST_PCH=OFF >/dev/null
root=$(pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$tidy_dir" -j "$jobs" -quiet \
    "^${root}/(core|render|audio|physics|modes|shell|bench|tests|tools)/.*\\.cpp\$" >"$log" 2>&1 ||
    status=$?
# The fuzz targets build only with clang and libFuzzer: a compile database of their own.
fuzz_tidy_dir="$build_dir/tidy-fuzz"
cmake -S . -B "$fuzz_tidy_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCHUTEWISE_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
run-clang-tidy -p "$fuzz_tidy_dir" -j "$jobs" -quiet "^${root}/fuzz/.*\\.cpp\$" >>"$log" 2>&1 ||
    status=$?
# Only the findings: not the counts of what was passed over in system headers.
grep -v -e '^[0-9]* warnings\? generated\.$' -e '^Suppressed [0-9]* warnings' \
    -e '^Use -header-filter=' -e '^clang-tidy-[0-9]* ' -e '^$' "$log" || true
if [ "$status" -ne 0 ]; then
    exit "$status"
fi

echo "== build, warnings as errors"
cmake -S . -B "$build_dir" -DCHUTEWISE_WERROR=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"
# The benchmarks and the trace recorder are outside the default build; they build clean too.
cmake --build "$build_dir" -j "$jobs" --target benchmarks record_golden_trace
