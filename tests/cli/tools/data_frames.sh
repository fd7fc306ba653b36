#!/usr/bin/env bash
# Writes the data frame fixtures of tests/cli/data as R and pandas write them:
#   tests/cli/tools/data_frames.sh
# R's write.csv quotes every name; pandas writes its unnamed index as an
# empty first name, quotes a field with the separator or a quote in it, and
# doubles the quote.
set -euo pipefail
cd "$(dirname "$0")/../data"
Rscript -e 'write.csv(data.frame(id = 1:2, x1 = c(12, 20), n1 = c(67, 101), x2 = c(16, 10), n2 = c(141, 105)),
                      "r_write_csv.csv", row.names = FALSE)'
/usr/bin/python3 -c '
import pandas as pd
d = pd.DataFrame({"label": ["Smith, 1999", "Jones \"B\" 2001", "Lee"], "a": [12, 20, 5], "b": [55, 81, 40],
                  "c": [16, 10, 7], "d": [125, 95, 60]})
d.to_csv("pandas_to_csv.csv")
d.to_csv("pandas_to_csv.tsv", sep="\t", index=False)
'
