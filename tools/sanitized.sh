#!/usr/bin/env bash
# Runs a command with the sanitizer settings of the instrumented builds: any finding ends the
# process with an error, and leaks of the system libraries listed in tools/lsan.supp are not
# reported (ours are).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# intercept_tls_get_addr=0: this sanitizer runtime keeps a wrong record of the thread-local
# blocks glibc 2.36 sets aside for libraries at run time; LeakSanitizer's scan at exit took one
# to start at address 0x8a0 and crashed (in the picture-ahead test's process). Without the
# record those blocks are not searched for pointers, which could only add leak reports.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1:intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec "$@"
