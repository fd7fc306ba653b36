#!/usr/bin/env bash
# Random tables for brokval-calc: each group's total drawn from 1..MAX, its
# category-1 count from 0..total, written as X11,X12,,,Xp1,Xp2:
#   bench/random_tables.sh MAX LINES [SEED] > tables.csv
set -euo pipefail
max="$1"
lines="$2"
seed="${3:-7}"
awk -v max="$max" -v n="$lines" -v seed="$seed" 'BEGIN { srand(seed)
  for (i = 0; i < n; i++) {
    n1 = 1 + int(rand() * max); n2 = 1 + int(rand() * max)
    x1 = int(rand() * (n1 + 1)); x2 = int(rand() * (n2 + 1))
    printf "%d,%d,,,%d,%d\n", x1, x2, n1, n2 } }'
