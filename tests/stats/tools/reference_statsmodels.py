"""Writes data/reference_statsmodels.tsv: Newcombe's hybrid score interval and
the Agresti-Caffo interval of p1 - p2 from statsmodels for every table of
data/tables.tsv with both groups observed. Agresti-Caffo is clamped to
[-1, 1], which statsmodels does not do.

    /usr/bin/python3 reference_statsmodels.py ../data/tables.tsv > ../data/reference_statsmodels.tsv

Needs python3-statsmodels.
"""
import os
import sys

from statsmodels.stats.proportion import confint_proportions_2indep

from tables import read_tables

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from reference_table import Table  # noqa: E402


table = Table(["level", "x1", "n1", "x2", "n2", "newcombe_lo", "newcombe_hi", "ac_lo", "ac_hi"])
for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
    if n1 == 0 or n2 == 0:
        values = ["NA"] * 4
    else:
        alpha = 1 - float(level)
        nlo, nhi = confint_proportions_2indep(x1, n1, x2, n2, method="newcomb", compare="diff", alpha=alpha)
        alo, ahi = confint_proportions_2indep(x1, n1, x2, n2, method="agresti-caffo", compare="diff", alpha=alpha)
        values = [nlo, nhi, max(-1.0, alo), min(1.0, ahi)]
    table.row(level, x1, n1, x2, n2, *values)
