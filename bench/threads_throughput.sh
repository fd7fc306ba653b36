#!/usr/bin/env bash
# Throughput of brokval-calc on 1, 2, 4 and 8 threads, the same input each
# time, and whether the rows stay those of one thread:
#   bench/threads_throughput.sh [build/default/cli/brokval-calc] [lines] [brokval-calc options...]
# Prints per thread count the wall seconds, tables per second, the speed-up
# over one thread, the CPU seconds (user + system) and the peak memory. The
# goal: at least 0.8 x threads the speed of one thread, up to the cores the
# machine has free (a machine shared with other work gives less).
set -euo pipefail
binary="${1:-build/default/cli/brokval-calc}"
lines="${2:-1000000}"
shift $(( $# < 2 ? $# : 2 ))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

planning=false
for option in "$@"; do [[ "$option" == --sample-size || "$option" == --power ]] && planning=true; done
if $planning; then
  # Planning lines whose exact searches take a tenth of a second or more each.
  awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++) {
      p1 = 0.1 + int(rand() * 40) / 100; printf "%.2f,%.2f,0.8\n", p1, p1 + 0.1 + int(rand() * 5) / 100 } }' > "$work/in.csv"
else
  # Varied tables: derived totals, derived categories, failures.
  awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++) {
      a = int(rand() * 500); b = int(rand() * 500); c = int(rand() * 500) + 1; d = int(rand() * 500) + 1
      if (i % 3 == 0) printf "%d,%d,%d,%d,,\n", a, b, c, d
      else if (i % 3 == 1) printf "%d,%d,,%d,%d,\n", a, b, d, a + c
      else printf ",%d,%d,,%d,%d\n", b, c, a + c, b + d } }' > "$work/in.csv"
fi

echo "$(nproc) cores usable, load average $(cut -d' ' -f1-3 /proc/loadavg); $lines lines; options: $*"
single=""
for threads in 1 2 4 8; do
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$binary" "$@" --threads "$threads" "$work/in.csv" \
    > "$work/out.$threads" 2> "$work/err.$threads" || true
  read -r seconds user system kib < "$work/time"
  [ -z "$single" ] && single="$seconds"
  same=same; cmp -s "$work/out.1" "$work/out.$threads" && cmp -s "$work/err.1" "$work/err.$threads" || same=DIFFERENT
  awk -v t="$threads" -v n="$lines" -v s="$seconds" -v one="$single" -v u="$user" -v y="$system" -v k="$kib" -v same="$same" \
    'BEGIN { printf "%d threads: %7.2f s, %10.0f lines/s, %5.2fx one thread, cpu %7.2f s, peak %6d KiB, rows %s\n",
             t, s, (s > 0 ? n / s : 0), (s > 0 ? one / s : 0), u + y, k, same }'
done
