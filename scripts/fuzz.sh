#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each for the
# given number of seconds (default 10), starting from its seeds in
# fuzz/corpus/<target>. What a run learns stays in build/fuzz/corpus, so a
# later run goes on from there; an input that breaks a target is kept in
# build/fuzz/artifacts/<target>/. Exits 1 if any target failed.
#   bash scripts/fuzz.sh 600     # ten minutes per target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
# The targets are the first word of each line of fuzz/targets.txt.
mapfile -t targets < <(cut -d " " -f 1 fuzz/targets.txt)

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

export UBSAN_OPTIONS="print_stacktrace=1"
status=0
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  artifacts="build/fuzz/artifacts/$target"
  log="build/fuzz/$target.log"
  mkdir -p "$corpus" "$artifacts"
  start=$SECONDS
  if "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)"
    echo "fuzz: $target: ${runs:-?} runs in $((SECONDS - start)) s, $coverage, $(ls "$corpus" | wc -l) inputs kept; nothing found"
  else
    echo "fuzz: $target FAILED after $((SECONDS - start)) s; the input is in $artifacts, the log in $log:"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
