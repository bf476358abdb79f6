#!/usr/bin/env bash
# scripts/fuzz.sh [seconds]: builds the libFuzzer harnesses with clang (build/fuzz) and runs each one
# for the given seconds (20 by default) on a copy of its seed corpus (fuzz/corpus/<name>/), one per
# core at a time. Fails on a finding; its input is kept in build/fuzz/findings/<name>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
dir="$root/build/fuzz"

# Only the libraries the harnesses link: the window, the command line and the tools stay out.
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DZARVO_FUZZ=ON \
  -DZARVO_BUILD_TESTS=OFF -DZARVO_BUILD_BENCH=OFF \
  "-DZARVO_SKIP_DIRS=worker;tools;pages;state;settings;scenarios;canupdate;resources;app;cli;packaging"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export TMPDIR="$work"

# One harness: its seeds copied, run for the given seconds; a finding prints the end of its log.
run_fuzzer() {
  local name=$1 fuzzer="$dir/fuzz/fuzz_$1"
  mkdir -p "$work/corpus/$name" "$dir/findings/$name"
  cp -r "$root/fuzz/corpus/$name/". "$work/corpus/$name/"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$name/" "$work/corpus/$name" >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log" >&2
    echo "fuzz_$name: finding, input kept in $dir/findings/$name/" >&2
    return 1
  fi
  echo "== fuzz_$name (${seconds} s) == $(grep -E 'DONE' "$work/$name.log" || true)"
}

names=()
for seeds in "$root"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  if [ ! -x "$dir/fuzz/fuzz_$name" ]; then
    echo "fuzz_$name: not built" >&2
    exit 1
  fi
  names+=("$name")
done

# Each harness is one process on one core: as many run side by side as there are cores
# (ZARVO_FUZZ_JOBS changes it). No harness starts after a finding.
jobs=${ZARVO_FUZZ_JOBS:-$(nproc)}
status=0
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  [ "$status" -eq 0 ] || break
  run_fuzzer "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
