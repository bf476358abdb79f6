#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: once as built normally and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer. In between (as root) the Debian
# packages are built, checked, installed, tried and removed (scripts/check-packages.sh). Then the
# tests that run threads (link, worker, zarvo-cli, the window with its worker) run once more built
# with ThreadSanitizer; a report fails the test (suppressions of Qt's own frames: scripts/tsan.supp).
# Last, the libFuzzer harnesses run for 20 s each (scripts/fuzz.sh; ZARVO_FUZZ_SECONDS changes it).
# Each stage prints its time. Tests run several at a time (ZARVO_TEST_JOBS, twice the cores by
# default): most of their time is spent waiting on the simulator's pseudo-terminals and sockets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
test_jobs=${ZARVO_TEST_JOBS:-$(( $(nproc) * 2 ))}

# Stage headings with the time the stage before took.
stage_name=""
stage_start=$SECONDS
stage() {
  if [ -n "$stage_name" ]; then echo "-- $stage_name: $((SECONDS - stage_start)) s"; fi
  stage_name=$1
  stage_start=$SECONDS
  if [ -n "$stage_name" ]; then echo "== $stage_name =="; fi
}

stage "Setup"
bash scripts/setup.sh

# The suite never touches the user's own configuration or data: compare them before and after.
user_files() {
  { find "${XDG_CONFIG_HOME:-$HOME/.config}/Zarvo" "${XDG_DATA_HOME:-$HOME/.local/share}/Zarvo" \
      -exec sh -c 'for f; do if [ -f "$f" ]; then sha1sum "$f"; else echo "dir $f"; fi; done' sh {} + 2>/dev/null || true; } | sort
}
before=$(user_files)
check_user_files() {
  if [ "$(user_files)" != "$before" ]; then
    echo "The test suite changed the user's configuration or data folders" >&2
    exit 1
  fi
}

# One build folder's suite, several tests at a time, then its slowest test functions.
run_suite() {
  ctest --test-dir "$1" --output-on-failure --parallel "$test_jobs"
  bash scripts/test-times.sh "$1"
  check_user_files
}

stage "Build (normal)"
# The benchmarks are compiled (not run) whatever an earlier scripts/run.sh configured in this folder.
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_BUILD_BENCH=ON
stage "Tests (normal)"
run_suite build/release

stage "Packages"
if [ "$(id -u)" -eq 0 ]; then
  bash scripts/check-packages.sh
else
  echo "skipped: installing the packages needs root"
fi

stage "Build (AddressSanitizer + UndefinedBehaviorSanitizer)"
bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=ON -DZARVO_BUILD_BENCH=OFF
stage "Tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
run_suite build/asan

stage "Build (ThreadSanitizer)"
# Only the tests whose data crosses threads (the simulator's, the worker's); the window tests that
# never give the worker a tracker run one thread on their data and are left out (tests/app).
bash scripts/build.sh build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_SANITIZE_THREAD=ON -DZARVO_BUILD_BENCH=OFF
stage "Tests (ThreadSanitizer)"
TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$root/scripts/tsan.supp:halt_on_error=1:second_deadlock_stack=1} \
  run_suite build/tsan

stage "Fuzzing (libFuzzer with AddressSanitizer + UndefinedBehaviorSanitizer, clang)"
bash scripts/fuzz.sh "${ZARVO_FUZZ_SECONDS:-20}"
check_user_files
stage ""
echo "All stages passed in $SECONDS s"
