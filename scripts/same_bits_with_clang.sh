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
# The exact conditional and unconditional methods cost milliseconds a table
# at large totals, far more under the sanitizers: every other column at
# three levels, all of them at one level on the tables of at most 300 a group.
costly='^(p_ss|p_ss_bb|p_boschloo|p_boschloo_bb|or_cmle|or_exact_lo|or_exact_hi|or_bp_lo|or_bp_hi|or_bp_midp_lo|or_bp_midp_hi|or_cornfield_midp_lo|or_cornfield_midp_hi)$'
others="$("$gcc_calc" --list-columns | awk '{ print $1 }' | grep -Ev "$costly" | paste -sd, -)"
for level in 0.9 0.95 0.99; do compare --columns "$others" --level "$level"; done
all_tables="$tables"
tables="$work/small_tables"
awk -F, '$5 != "" && $6 != "" && $5 <= 300 && $6 <= 300' "$all_tables" > "$tables"
compare --columns all --level 0.95
echo "clang and GCC builds agree on $(wc -l < "$all_tables") tables (--hex, --labels, every column but the" \
  "exact conditional and unconditional ones at 0.9, 0.95, 0.99) and on $(wc -l < "$tables") of at most 300 a" \
  "group (--columns all at 0.95)"
