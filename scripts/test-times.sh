#!/usr/bin/env bash
# scripts/test-times.sh <build-dir> [limit-seconds]: the slowest test functions of the last test run
# in that build folder (each test writes its functions' times to <build-dir>/test-times/), and a
# warning for every function over the limit (60 s by default): a check that needs that long
# belongs in a benchmark.
set -euo pipefail
dir=$1
limit=${2:-60}
shopt -s nullglob
files=("$dir"/test-times/*.xml)
[ ${#files[@]} -gt 0 ] || { echo "no test times in $dir/test-times"; exit 0; }
times=$(for f in "${files[@]}"; do
  awk -v test="$(basename "$f" .xml)" '
    /<TestFunction name="/ { match($0, /name="[^"]*"/); fn = substr($0, RSTART + 6, RLENGTH - 7) }
    /<\/TestFunction>/ { fn = "" }
    fn != "" && /<Duration msecs="/ { match($0, /msecs="[^"]*"/); printf "%.1f %s::%s\n", substr($0, RSTART + 7, RLENGTH - 8) / 1000, test, fn }
  ' "$f"
done | sort -rn)
echo "Slowest test functions (s):"
head -n 5 <<<"$times" | sed 's/^/  /'
awk -v limit="$limit" '$1 > limit { printf "warning: %s took %s s, over %s s\n", $2, $1, limit }' <<<"$times" >&2
