#!/usr/bin/env bash
# The floating-point rules must hold whichever compiler builds the core: the
# clang build of brokval-calc (from the fuzz preset) and the GCC build give
# the same bits and texts for every table of the reference sets, in the
# window's row formats and in the --columns catalogue at three levels (stats/
# leans most on the compiler: Boost.Math, long double intermediates).
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_calc="${1:-build/default/cli/brokval-calc}"
clang_calc="${2:-build/fuzz/cli/brokval-calc}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tables="$work/tables"
# The window's reference tables, then the statistics' own (x1 n1 x2 n2, each
# table once) as X11,X12,X21,X22,Xp1,Xp2 lines.
grep -v '^#' tests/calc/data/reference_tables.tsv | cut -f 1-6 | tr '\t' ',' > "$tables"
tail -n +2 tests/stats/data/tables.tsv | awk -F '\t' '{ print $2 "," $4 ",,," $3 "," $5 }' | sort -u >> "$tables"
export ASAN_OPTIONS=detect_leaks=0

# Runs both builds with the same arguments; output, messages and exit status
# must be the same, and the run must have succeeded.
compare() {
  local build
  for build in gcc clang; do
    local calc="$gcc_calc"
    [ "$build" = clang ] && calc="$clang_calc"
    local status=0
    "$calc" "$@" "$tables" > "$work/$build.out" 2> "$work/$build.err" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "the $build build of brokval-calc $* ended with status $status:"
      head -n 20 "$work/$build.err"
      exit 1
    fi
  done
  if ! cmp -s "$work/gcc.out" "$work/clang.out" || ! cmp -s "$work/gcc.err" "$work/clang.err"; then
    echo "clang and GCC builds differ in brokval-calc $*:"
    diff "$work/gcc.out" "$work/clang.out" | head -n 20 || true
    diff "$work/gcc.err" "$work/clang.err" | head -n 20 || true
    exit 1
  fi
}

compare --hex
compare --labels
for level in 0.9 0.95 0.99; do compare --columns all --level "$level"; done
echo "clang and GCC builds agree on $(wc -l < "$tables") tables (--hex, --labels, --columns all at 0.9, 0.95, 0.99)"
