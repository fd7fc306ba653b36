#!/usr/bin/env bash
# Throughput and memory of brokval-calc on a large generated input:
#   bench/cli_throughput.sh [build/default/cli/brokval-calc] [lines] [brokval-calc options...]
# Prints seconds, tables per second and the peak resident memory, for two
# input sizes so that a memory growth with the input would show.
set -euo pipefail
binary="${1:-build/default/cli/brokval-calc}"
lines="${2:-1000000}"
shift $(( $# < 2 ? $# : 2 ))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

make_input() {  # varied tables: derived totals, derived categories, failures
  awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; i++) {
      a = int(rand() * 500); b = int(rand() * 500); c = int(rand() * 500) + 1; d = int(rand() * 500) + 1
      if (i % 3 == 0) printf "%d,%d,%d,%d,,\n", a, b, c, d
      else if (i % 3 == 1) printf "%d,%d,,%d,%d,\n", a, b, d, a + c
      else printf ",%d,%d,,%d,%d\n", b, c, a + c, b + d } }' > "$2"
}

for n in $((lines / 10)) "$lines"; do
  make_input "$n" "$work/in.csv"
  /usr/bin/time -f "%e %M" -o "$work/time" "$binary" "$@" "$work/in.csv" > /dev/null
  read -r seconds kib < "$work/time"
  awk -v n="$n" -v s="$seconds" -v k="$kib" \
    'BEGIN { printf "%9d tables: %6.2f s, %10.0f tables/s, peak memory %d KiB\n", n, s, (s > 0 ? n / s : 0), k }'
done
