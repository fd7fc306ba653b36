#!/usr/bin/env bash
# The start of brokval-calc against a program that does nothing (the C
# library alone) and one that only touches the C++ library, run in turn by
# farm-bench (medians, ratio pair by pair), and the loader's and program's
# instructions as callgrind counts them (steadier than times on a busy
# machine):
#   bench/start_cost.sh [build/default] [runs]
# Runs without --plot must not load the drawing libraries: the goal is
# within 1.5x of the program that does nothing. A run with --plot loads them
# and is shown for comparison.
set -euo pipefail
build="$(cd "${1:-build/default}" && pwd)"
runs="${2:-41}"
calc="$build/cli/brokval-calc"
nothing="$build/bench/brokval_do_nothing"
nothing_cxx="$build/bench/brokval_do_nothing_cxx"
for f in "$calc" "$nothing" "$nothing_cxx"; do [ -x "$f" ] || { echo "missing $f: build the default preset first"; exit 1; }; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '10,20,,,100,100\n12,22,,,100,100\n' > "$work/strata.csv"

echo "libraries brokval-calc needs: $(ldd "$calc" | wc -l)"
instructions() {  # callgrind's count of the instructions of one run
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/refs:/ { gsub(",", "", $4); print $4 }'
}
if command -v valgrind > /dev/null; then
  echo "instructions: nothing $(instructions "$nothing"), C++ nothing $(instructions "$nothing_cxx"),"\
       "brokval-calc --version $(instructions "$calc" --version),"\
       "--pool $(instructions "$calc" --pool "$work/strata.csv"),"\
       "--pool --plot $(instructions "$calc" --pool --plot "$work/forest.svg" "$work/strata.csv")"
fi
for command in "--version" "--columns p1,or $work/strata.csv" "--pool $work/strata.csv" \
               "--sample-size --methods normal /dev/null" "--pool --plot $work/forest.svg $work/strata.csv"; do
  echo "== brokval-calc $command"
  # shellcheck disable=SC2086
  for yardstick in "$nothing" "$nothing_cxx"; do
    echo "-- against $(basename "$yardstick")"
    # shellcheck disable=SC2086
    farm-bench -n "$runs" --warmup 3 --vs "$yardstick" -- "$calc" $command | grep -E 'A/B (cpu|wall)' || true
  done
done
