#!/usr/bin/env bash
# What the --columns statistics cost against the default mode, on the same
# generated tables (bench/cli_throughput.sh):
#   bench/columns_cost.sh [build/default/cli/brokval-calc] [lines]
# Prints each run's seconds and peak memory and its ratio to the default mode.
set -euo pipefail
binary="${1:-build/default/cli/brokval-calc}"
lines="${2:-1000000}"
here="$(dirname "$0")"
closed_forms=p1,p2,diff,wilson1_lo,wilson1_hi,wilson2_lo,wilson2_hi,wald_lo,wald_hi,newcombe_lo,newcombe_hi
closed_forms+=,ac_lo,ac_hi,z,p_z,p_yates,h,rr,rr_lo,rr_hi,or,or_lo,or_hi

base=""
# The score and exact families, each on its own: a score interval should cost
# about what the Clopper-Pearson pair does.
for options in "" "--columns all" "--columns exact1_lo,exact1_hi,exact2_lo,exact2_hi" "--columns p_fisher" \
               "--columns $closed_forms" "--columns mn_lo,mn_hi" "--columns mee_lo,mee_hi" \
               "--columns rr_mn_lo,rr_mn_hi" "--columns or_mn_lo,or_mn_hi" "--columns p_midp" \
               "--columns or_cmle,or_exact_lo,or_exact_hi"; do
  # shellcheck disable=SC2086  # the options are words
  result="$("$here/cli_throughput.sh" "$binary" "$lines" $options | tail -n 1)"
  seconds="$(awk '{ print $3 }' <<< "$result")"
  [ -z "$base" ] && base="$seconds"
  label="${options:-default}"
  awk -v s="$seconds" -v b="$base" -v l="${label:0:48}" -v r="$result" \
    'BEGIN { printf "%-50s %s  (%.1fx the default)\n", l, r, s / b }'
done
