#!/usr/bin/env bash
# The start of brokval-calc against a C++ program that does nothing, run in
# turn by farm-bench (medians, ratio pair by pair):
#   bench/start_cost.sh [build/default] [runs]
# Runs without --plot must not load the drawing libraries: the goal is
# within 1.5x of the program that does nothing. A run with --plot loads them
# and is shown for comparison.
set -euo pipefail
build="$(cd "${1:-build/default}" && pwd)"
runs="${2:-41}"
calc="$build/cli/brokval-calc"
nothing="$build/bench/brokval_do_nothing"
for f in "$calc" "$nothing"; do [ -x "$f" ] || { echo "missing $f: build the default preset first"; exit 1; }; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '10,20,,,100,100\n12,22,,,100,100\n' > "$work/strata.csv"

echo "libraries brokval-calc needs: $(ldd "$calc" | wc -l)"
for command in "--version" "--columns p1,or $work/strata.csv" "--pool $work/strata.csv" \
               "--sample-size --methods normal /dev/null" "--pool --plot $work/forest.svg $work/strata.csv"; do
  echo "== brokval-calc $command"
  # shellcheck disable=SC2086
  farm-bench -n "$runs" --warmup 3 --vs "$nothing" -- "$calc" $command | grep -Ei 'wall|ratio|A/B' || true
done
