#!/usr/bin/env bash
# What each exact unconditional p column costs a table as the groups grow:
# random tables with both groups of n (10, 30, 100, 300, 1000), each column
# alone and the four together, on one thread, in CPU microseconds a table
# (user + system, so that a machine shared with other work counts less):
#   bench/unconditional_growth.sh [build/default/cli/brokval-calc] [scale]
# `scale` multiplies the number of tables timed (default 1).
set -euo pipefail
binary="${1:-build/default/cli/brokval-calc}"
scale="${2:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpu_seconds() {  # the CPU seconds (user + system) of one run of brokval-calc
  local TIMEFORMAT='%U %S'
  { time "$binary" --threads 1 "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}

printf '%6s %8s %12s %12s %12s %12s %12s\n' n tables p_ss p_ss_bb p_boschloo p_boschloo_bb all_four
for n in 10 30 100 300 1000; do
  case $n in 10) lines=20000 ;; 30) lines=5000 ;; 100) lines=1000 ;; 300) lines=150 ;; 1000) lines=20 ;; esac
  lines=$(( lines * scale ))
  awk -v n="$n" -v lines="$lines" 'BEGIN { srand(n); for (i = 0; i < lines; i++)
      printf "%d,%d,,,%d,%d\n", int(rand() * (n + 1)), int(rand() * (n + 1)), n, n }' > "$work/tables.csv"
  row=$(printf '%6d %8d' "$n" "$lines")
  for columns in p_ss p_ss_bb p_boschloo p_boschloo_bb p_ss,p_ss_bb,p_boschloo,p_boschloo_bb; do
    used=$(cpu_seconds --columns "$columns" "$work/tables.csv")
    row+=$(awk -v t="$used" -v k="$lines" 'BEGIN { printf " %12.1f", t / k * 1e6 }')
  done
  echo "$row"
done
