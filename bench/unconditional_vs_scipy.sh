#!/bin/sh
# The exact unconditional tests at 1,000 a group (480/1000 against
# 520/1000) in Brokval and in scipy, side by side in one run, and the ratio
# of their CPU times. Needs a build with bench/ (build/default) and python3-scipy.
#
#     bench/unconditional_vs_scipy.sh [build directory]
set -eu
here=$(dirname "$0")
build=${1:-"$here/../build/default"}
ours=$("$build/bench/brokval_unconditional_bench" --benchmark_filter='OneTable' --benchmark_format=csv 2>/dev/null |
    awk -F, '/OneTable/ { gsub(/"/, "", $1); split($1, name, "/"); print name[2], $4 / 1e3 }')
/usr/bin/python3 "$here/unconditional_peer.py" 480 1000 520 1000 | while IFS="$(printf '\t')" read -r column seconds p; do
    stem=${column#p_}
    mine=$(echo "$ours" | awk -v stem="$stem" '$1 ~ "^" stem "_480" { print $2 }')
    printf '%s: scipy %.3f s CPU (p %s), Brokval %.6f s CPU, %.0fx\n' "$column" "$seconds" "$p" "$mine" \
        "$(echo "$seconds / $mine" | bc -l)"
done
