#!/usr/bin/env bash
# Builds the program and runs every test: once normally, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)
scripts/build.sh build-asan -DMAZ_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# LeakSanitizer's own tracer sometimes crashes while the embedded Firebird
# engine's threads are winding down ("LeakSanitizer has encountered a fatal
# error"). When every failure of the run is that crash, the failed tests run
# once more with the leak check off; address and undefined-behaviour errors
# still fail them. Any other failure fails the run.
cd build-asan
log="$(mktemp)"
if ! ctest --output-on-failure -j "$jobs" --timeout 600 2>&1 | tee "$log"; then
    failed="$(grep -cE '^\s+[0-9]+ - .*\((Failed|SEGFAULT|Subprocess aborted)\)' "$log" || true)"
    tracer="$(grep -c 'LeakSanitizer has encountered a fatal error' "$log" || true)"
    if [ "$failed" -gt 0 ] && [ "$failed" -le "$tracer" ]; then
        ASAN_OPTIONS="detect_leaks=0" ctest --output-on-failure --rerun-failed --timeout 600
    else
        exit 1
    fi
fi
