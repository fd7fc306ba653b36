"""Writes data/reference_statsmodels.tsv: Newcombe's hybrid score interval and
the Agresti-Caffo interval of p1 - p2 from statsmodels for every table of
data/tables.tsv with both groups observed. Agresti-Caffo is clamped to
[-1, 1], which statsmodels does not do.

    /usr/bin/python3 reference_statsmodels.py ../data/tables.tsv > ../data/reference_statsmodels.tsv

Needs python3-statsmodels.
"""
import sys

from statsmodels.stats.proportion import confint_proportions_2indep

from tables import read_tables


def text(v):
    return repr(float(v))


print("level\tx1\tn1\tx2\tn2\tnewcombe_lo\tnewcombe_hi\tac_lo\tac_hi")
for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
    if n1 == 0 or n2 == 0:
        values = ["NA"] * 4
    else:
        alpha = 1 - float(level)
        nlo, nhi = confint_proportions_2indep(x1, n1, x2, n2, method="newcomb", compare="diff", alpha=alpha)
        alo, ahi = confint_proportions_2indep(x1, n1, x2, n2, method="agresti-caffo", compare="diff", alpha=alpha)
        values = [text(nlo), text(nhi), text(max(-1.0, alo)), text(min(1.0, ahi))]
    print(level, x1, n1, x2, n2, *values, sep="\t")
