#!/usr/bin/env bash
# The floating-point rules must hold whichever compiler builds the core: the
# clang build of brokval-calc (from the fuzz preset) and the GCC build give
# the same bits and texts for every table of the reference set.
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_calc="${1:-build/default/cli/brokval-calc}"
clang_calc="${2:-build/fuzz/cli/brokval-calc}"
tables="$(mktemp)"
trap 'rm -f "$tables"' EXIT
grep -v '^#' tests/calc/data/reference_tables.tsv | cut -f 1-6 | tr '\t' ',' > "$tables"
export ASAN_OPTIONS=detect_leaks=0
for mode in --hex --labels; do
  if ! cmp <("$gcc_calc" "$mode" "$tables") <("$clang_calc" "$mode" "$tables"); then
    echo "clang and GCC builds differ in brokval-calc $mode"
    exit 1
  fi
done
echo "clang and GCC builds agree on $(wc -l < "$tables") tables"
