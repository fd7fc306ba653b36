#!/usr/bin/env bash
# What brokval-calc --columns costs beside the fastest programs a
# statistician would write for the same 28 columns: a vectorised R script
# (data.table, qbeta, vectorised Fisher; r-cran-data.table), a vectorised
# numpy/scipy script, and a minimal C++ program as the floor
# (brokval_columns_floor, built in bench/):
#   bench/columns_cost.sh [build/default/cli/brokval-calc] [lines] [rounds] [level]
# For random tables with group totals 1..30, 1..1000 and 1..10^6, runs the
# programs in turn, round after round, and prints each one's median seconds
# (CPU: user + system, brokval-calc on one thread; the machine may be shared) and peak memory, the peers'
# time over brokval-calc's and brokval-calc's over the floor's. Then the
# mid-p and the four score intervals beside peers of their own, and what the
# exact bounds, Fisher's test, the closed forms and each score or conditional
# family cost brokval-calc alone (p1 alone: the cost of reading and writing
# a row, to subtract).
set -euo pipefail
binary="${1:-build/default/cli/brokval-calc}"
lines="${2:-1000000}"
rounds="${3:-5}"
level="${4:-0.95}"
here="$(cd "$(dirname "$0")" && pwd)"
floor="$(dirname "$binary")/../bench/brokval_columns_floor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints "cpu-seconds peak-KiB" of one run, its output thrown away.
measure() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" > /dev/null
  awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# The 28 columns the peers compute: the catalogue before the score and
# conditional methods were added (those are timed alone below).
the28=p1,p2,diff,wilson1_lo,wilson1_hi,wilson2_lo,wilson2_hi,exact1_lo,exact1_hi,exact2_lo,exact2_hi
the28+=,wald_lo,wald_hi,newcombe_lo,newcombe_hi,ac_lo,ac_hi,z,p_z,p_yates,p_fisher,h,rr,rr_lo,rr_hi,or,or_lo,or_hi

programs=(brokval R numpy floor)
printf "%-9s %-8s %10s %10s %10s %10s   %-8s %-8s %-10s\n" "totals" "" "brokval" "R" "numpy" "floor" "R/brokv" "np/brokv" "brokv/floor"
for max in 30 1000 1000000; do
  "$here/random_tables.sh" "$max" "$lines" 17 > "$work/in.csv"
  for program in "${programs[@]}"; do : > "$work/$program.s"; : > "$work/$program.k"; done
  for _ in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
      case "$program" in
        brokval) result="$(measure "$binary" --threads 1 --columns "$the28" --level "$level" "$work/in.csv")" ;;
        R) result="$(measure Rscript "$here/columns_peer.R" "$level" "$work/in.csv")" ;;
        numpy) result="$(measure python3 "$here/columns_peer.py" "$level" "$work/in.csv")" ;;
        floor) result="$(measure sh -c '"$1" "$2" < "$3"' - "$floor" "$level" "$work/in.csv")" ;;
      esac
      echo "${result% *}" >> "$work/$program.s"
      echo "${result#* }" >> "$work/$program.k"
    done
  done
  declare -A s k
  for program in "${programs[@]}"; do
    s[$program]="$(median < "$work/$program.s")"
    k[$program]="$(median < "$work/$program.k")"
  done
  awk -v m="1..$max" -v b="${s[brokval]}" -v r="${s[R]}" -v n="${s[numpy]}" -v f="${s[floor]}" \
      -v kb="${k[brokval]}" -v kr="${k[R]}" -v kn="${k[numpy]}" -v kf="${k[floor]}" 'BEGIN {
    printf "%-9s %-8s %9.2fs %9.2fs %9.2fs %9.2fs   %7.2fx %7.2fx %9.2fx\n", m, "cpu", b, r, n, f, r / b, n / b, b / f
    printf "%-9s %-8s %7d KiB %6d KiB %6d KiB %6d KiB\n", "", "memory", kb, kr, kn, kf }'
  unset s k
done

# A family with a vectorised peer of its own, beside it: the same rows, each
# program reading the file and writing its rows.
echo
echo "the two-sided mid-p (brokval-calc --columns p_midp) beside R's phyper and scipy's hypergeom, median CPU seconds:"
printf "%-9s %10s %10s %10s   %-8s %-8s\n" "totals" "brokval" "R" "numpy" "R/brokv" "np/brokv"
for max in 30 1000 1000000; do
  "$here/random_tables.sh" "$max" "$lines" 17 > "$work/in.csv"
  for program in brokval R numpy; do : > "$work/$program.s"; done
  for _ in $(seq "$rounds"); do
    for program in brokval R numpy; do
      case "$program" in
        brokval) result="$(measure "$binary" --threads 1 --columns p_midp "$work/in.csv")" ;;
        R) result="$(measure Rscript "$here/midp_peer.R" "$work/in.csv")" ;;
        numpy) result="$(measure python3 "$here/midp_peer.py" "$work/in.csv")" ;;
      esac
      echo "${result% *}" >> "$work/$program.s"
    done
  done
  awk -v m="1..$max" -v b="$(median < "$work/brokval.s")" -v r="$(median < "$work/R.s")" -v n="$(median < "$work/numpy.s")" \
    'BEGIN { printf "%-9s %9.2fs %9.2fs %9.2fs   %7.2fx %7.2fx\n", m, b, r, n, r / b, n / b }'
done

# The four score intervals beside vectorised R and numpy peers of them
# (score_peer.R, score_peer.py: the restricted MLEs in closed form, the
# bounds by bisection over all tables at once), each family alone and the
# four together, the same rows.
echo
echo "the score intervals (mn, mee, rr_mn, or_mn) beside R and numpy, median CPU seconds:"
printf "%-9s %-22s %10s %10s %10s   %-8s %-8s\n" "totals" "family" "brokval" "R" "numpy" "R/brokv" "np/brokv"
for max in 30 1000 1000000; do
  "$here/random_tables.sh" "$max" "$lines" 17 > "$work/in.csv"
  for family in mn mee rr_mn or_mn mn,mee,rr_mn,or_mn; do
    columns="$(echo "$family" | sed 's/\([a-z_]*\)/\1_lo,\1_hi/g')"
    for program in brokval R numpy; do : > "$work/$program.s"; done
    for _ in $(seq "$rounds"); do
      for program in brokval R numpy; do
        case "$program" in
          brokval) result="$(measure "$binary" --threads 1 --columns "$columns" --level "$level" "$work/in.csv")" ;;
          R) result="$(measure Rscript "$here/score_peer.R" "$level" "$work/in.csv" "$family")" ;;
          numpy) result="$(measure /usr/bin/python3 "$here/score_peer.py" "$level" "$work/in.csv" "$family")" ;;
        esac
        echo "${result% *}" >> "$work/$program.s"
      done
    done
    awk -v m="1..$max" -v f="$family" -v b="$(median < "$work/brokval.s")" -v r="$(median < "$work/R.s")" \
        -v n="$(median < "$work/numpy.s")" \
      'BEGIN { printf "%-9s %-22s %9.2fs %9.2fs %9.2fs   %7.2fx %7.2fx\n", m, f, b, r, n, r / b, n / b }'
  done
done

echo
echo "brokval-calc alone, $lines tables with totals 1..10^6 (median CPU seconds of $rounds runs):"
closed_forms=p1,p2,diff,wilson1_lo,wilson1_hi,wilson2_lo,wilson2_hi,wald_lo,wald_hi,newcombe_lo,newcombe_hi
closed_forms+=,ac_lo,ac_hi,z,p_z,p_yates,h,rr,rr_lo,rr_hi,or,or_lo,or_hi
# The recommended closed forms: each well under a microsecond a table.
recommended=rr_adjlog_lo,rr_adjlog_hi,rr_asinh_lo,rr_asinh_hi,rr_mover_lo,rr_mover_hi,or_asinh_lo,or_asinh_hi
recommended+=,or_mover_lo,or_mover_hi,p_chi2_n1,g2,p_g2,z_unpooled,p_z_unpooled
# A score interval should cost about what the Clopper-Pearson pair does, a
# conditional interval about what the exact one does.
for columns in exact1_lo,exact1_hi,exact2_lo,exact2_hi p_fisher "$closed_forms" mn_lo,mn_hi mee_lo,mee_hi \
               rr_mn_lo,rr_mn_hi or_mn_lo,or_mn_hi p_midp or_cmle,or_exact_lo,or_exact_hi p1 "$recommended" \
               rr_koopman_lo,rr_koopman_hi jeffreys1_lo,jeffreys1_hi,jeffreys2_lo,jeffreys2_hi \
               or_cornfield_midp_lo,or_cornfield_midp_hi or_bp_lo,or_bp_hi or_bp_midp_lo,or_bp_midp_hi all; do
  : > "$work/part.s"
  for _ in $(seq "$rounds"); do
    result="$(measure "$binary" --threads 1 --columns "$columns" --level "$level" "$work/in.csv")"
    echo "${result% *}" >> "$work/part.s"
  done
  printf "  %-48s %6.2f s\n" "${columns:0:48}" "$(median < "$work/part.s")"
done
