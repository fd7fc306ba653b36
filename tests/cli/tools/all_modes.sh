#!/usr/bin/env bash
# Runs brokval-calc in every mode on random lines and on the reference tables,
# keeping standard output, standard error and the exit status of each run:
#   tests/cli/tools/all_modes.sh BINARY OUTDIR [LINES] [THREADS]
# Two builds compare with `diff -r OUTDIR1 OUTDIR2`; the inputs are made from
# fixed seeds, so both runs read the same bytes. THREADS, when given, is
# passed as --threads to every run; else each run takes its default.
set -euo pipefail
binary="$(realpath "$1")"
out="$2"
lines="${3:-20000}"
threads=()
if [[ -n "${4:-}" ]]; then threads=(--threads "$4"); fi
here="$(cd "$(dirname "$0")" && pwd)"
tests="$(cd "$here/../.." && pwd)"
mkdir -p "$out/input"
in="$out/input"

python3 "$here/random_lines.py" tables "$lines" 1 > "$in/tables.csv"
python3 "$here/random_lines.py" labelled "$lines" 2 > "$in/labelled.csv"
python3 "$here/random_lines.py" paired "$lines" 5 > "$in/paired.csv"
python3 "$here/random_lines.py" labelled "$lines" 6 | sed 's/,[^,]*,[^,]*$//' > "$in/labelled_paired.csv"
python3 "$here/random_lines.py" sample-size "$lines" 3 > "$in/sample_size.csv"
python3 "$here/random_lines.py" power "$lines" 4 > "$in/power.csv"
# The reference tables as input lines.
cut -f1-6 "$tests/calc/data/reference_tables.tsv" | grep -v '^#' | tr '\t' ',' > "$in/calc_reference.csv"
awk -F'\t' 'NR > 1 { print $2 "," $4 ",,," $3 "," $5 }' "$tests/stats/data/tables.tsv" > "$in/stats_tables.csv"
awk -F'\t' 'NR > 1 { print $1 "," $3 "," $4 ",,," $5 "," $6 }' "$tests/pooling/data/strata.tsv" > "$in/strata.csv"
for f in "$tests"/planning/data/power_*.tsv; do
  awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
              { print $c["p1"] "," $c["p2"] "," $c["n1"] "," $c["n2"] }' "$f"
done | sort -u > "$in/planning_power.csv"
for f in "$tests"/planning/data/sample_size_*.tsv; do
  awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
              { print $c["p1"] "," $c["p2"] "," $c["target"] "," (("ratio" in c) ? $c["ratio"] : 1) }' "$f"
done | sort -u > "$in/planning_sample_size.csv"

run() {  # name, input file, options...
  local name="$1" file="$2"
  shift 2
  local status=0
  "$binary" "$@" "${threads[@]}" < "$file" > "$out/$name.out" 2> "$out/$name.err" || status=$?
  echo "$status" > "$out/$name.status"
}

for input in tables calc_reference stats_tables; do
  f="$in/$input.csv"
  run "$input.default" "$f"
  run "$input.labels" "$f" --labels
  run "$input.hex" "$f" --hex
  for level in 0.9 0.95 0.99; do run "$input.columns_$level" "$f" --columns all --level "$level"; done
  run "$input.pool" "$f" --pool
done
run labelled.columns "$in/labelled.csv" --label --columns all
run labelled.columns_99 "$in/labelled.csv" --label --columns p1,p2,diff,p_fisher --level 0.99
run labelled.default "$in/labelled.csv" --label
run labelled.pool "$in/labelled.csv" --label --pool
run strata.label_pool "$in/strata.csv" --label --pool
run strata.label_columns "$in/strata.csv" --label --columns all
run paired.default "$in/paired.csv" --paired
run paired.all "$in/paired.csv" --paired --columns all --level 0.9
run paired.greater "$in/paired.csv" --paired --columns all --alternative greater
run labelled_paired.all "$in/labelled_paired.csv" --label --paired --columns all
# Several files, one of them missing: messages name their file.
files() {  # name, options...
  local name="$1"
  shift
  local status=0
  (cd "$in" && "$binary" "$@" "${threads[@]}" tables.csv missing.csv stats_tables.csv calc_reference.csv) \
    > "$out/files.$name.out" 2> "$out/files.$name.err" || status=$?
  echo "$status" > "$out/files.$name.status"
}
files default
files columns --columns all
files pool --pool
# The exact methods are slow on large groups: the random lines take the
# normal ones, the reference lines every method.
run sample_size.normal "$in/sample_size.csv" --sample-size --methods normal,normal_cc,arcsine
run sample_size.one_sided "$in/sample_size.csv" --sample-size --methods normal,arcsine --alpha 0.01 --alternative greater
run power.all "$in/power.csv" --power
run power.less "$in/power.csv" --power --alpha 0.1 --alternative less
run planning_power.all "$in/planning_power.csv" --power
run planning_sample_size.all "$in/planning_sample_size.csv" --sample-size --methods normal,normal_cc,arcsine,z_exact
# Options: each a line on standard error and a status.
i=0
while IFS= read -r args; do
  i=$((i + 1))
  # shellcheck disable=SC2086
  run "options.$i" /dev/null $args
done <<'ARGS'
--level 0.95 --columns p1
--level .00000000000000001 --columns p1
--level 1 --columns p1
--level 0 --columns p1
--level 0.9999999999999999999 --columns p1
--level 1e-100000 --columns p1
--level 1e-100001 --columns p1
--level x --columns p1
--level 0.95
--sample-size --alpha 1e-300
--sample-size --alpha 1e-308
--sample-size --alpha 2.2250738585072014e-308
--sample-size --alpha 2.225073858507201e-308
--sample-size --alpha 1e-4000
--sample-size --alpha 1
--sample-size --alpha 0
--sample-size --alpha abc
--sample-size --alpha 0.05 --level 0.9
--columns odds_ratio
--columns p1 --labels
--pool --hex
--power --methods nope
--alternative sideways --power
--unknown
ARGS
