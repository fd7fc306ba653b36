#!/usr/bin/env bash
# Brokval's start against a bare Qt window with one label in the same font,
# under Xvfb at 120 pixels per inch, started alternately, in a small and in a
# large working directory:
#   bench/startup_vs_bare_window.sh [build/default] [rounds]
# Prints, per directory, the medians of the time until the window is mapped
# and of the resident memory just after, and Brokval's ratios to the bare
# window. The goal: within 1.15x in time and 1.10x in memory, whatever the
# directory holds.
set -euo pipefail
build="$(cd "${1:-build/default}" && pwd)"
rounds="${2:-21}"
app="$build/app/brokval"
bare="$build/bench/brokval_bare_window"
timer="$build/bench/brokval_map_timer"
for f in "$app" "$bare" "$timer"; do [ -x "$f" ] || { echo "missing $f: build the default preset first"; exit 1; }; done

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 120 -nolisten tcp -noreset 3>"$work/display" \
  </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '\n' <"$work/display")"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM QT_FONT_DPI QT_SCALE_FACTOR QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

mkdir "$work/small" "$work/large"
touch "$work/small/log.txt"
for i in $(seq 1500); do printf 'resultat %d\n' "$i" >"$work/large/log$i.txt"; done
mkdir "$work/large/mappe" && touch "$work/large/mappe/"{a,b,c}.doc

settle_ms=500
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-26s %10s %10s %12s %12s %8s %8s\n' "working directory" "ms Brokval" "ms bare" "KiB Brokval" "KiB bare" "time" "memory"
for dir in small large; do
  : >"$work/app.txt"; : >"$work/bare.txt"
  for ((round = 0; round < rounds; round++)); do
    # Alternate which goes first, so neither always finds warmer caches.
    if ((round % 2)); then order=(bare app); else order=(app bare); fi
    for who in "${order[@]}"; do
      if [ "$who" = app ]; then program="$app"; else program="$bare"; fi
      (cd "$work/$dir" && "$timer" "$settle_ms" "$program") >>"$work/$who.txt"
    done
  done
  app_ms="$(cut -d' ' -f1 "$work/app.txt" | median)"
  bare_ms="$(cut -d' ' -f1 "$work/bare.txt" | median)"
  app_kib="$(cut -d' ' -f2 "$work/app.txt" | median)"
  bare_kib="$(cut -d' ' -f2 "$work/bare.txt" | median)"
  files="$(find "$work/$dir" -maxdepth 1 | wc -l)"
  awk -v d="$dir ($((files - 1)) entries)" -v am="$app_ms" -v bm="$bare_ms" -v ak="$app_kib" -v bk="$bare_kib" \
    'BEGIN { printf "%-26s %10.1f %10.1f %12d %12d %7.2fx %7.2fx\n", d, am, bm, ak, bk, am / bm, ak / bk }'
done
echo "medians of $rounds starts each, alternating; memory is VmRSS ${settle_ms} ms after the window was mapped"
