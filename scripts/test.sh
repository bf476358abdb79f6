#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice:
# once as built normally and once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== Build (normal) =="
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Tests (normal) =="
ctest --test-dir build/release --output-on-failure --timeout 900

echo "== Build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=ON -DZARVO_BUILD_BENCH=OFF
echo "== Tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
ctest --test-dir build/asan --output-on-failure --timeout 1800
