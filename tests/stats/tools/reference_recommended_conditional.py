"""Writes data/reference_recommended_conditional.tsv: the conditional mid-p
interval of the odds ratio (or_cornfield_midp_lo, or_cornfield_midp_hi)
for the tables of data/tables.tsv, in 50-digit arithmetic: the lower bound
is the r with P(X1 > x1; r) + P(X1 = x1; r) / 2 = alpha/2, the upper the r
with P(X1 < x1; r) + P(X1 = x1; r) / 2 = alpha/2, each found by regula
falsi on log r over the noncentral distribution summed outwards from its
mode (the sums of reference_conditional.py); 0 and Inf at the ends of the
support, [0, Inf] when the margins leave only one table.

A table whose distribution is wider than --widest (a standard deviation of
X1, default 3000) gets empty fields, as in reference_conditional.py.

    /usr/bin/python3 reference_recommended_conditional.py ../data/tables.tsv \
        > ../data/reference_recommended_conditional.tsv

Needs mpmath (python3-mpmath; python3-gmpy2 makes it faster).
"""
import argparse

from mpmath import mp, mpf, log, inf

from reference_conditional import root_in_log, spread, sums, support, text
from tables import read_tables

mp.dps = 50
COLUMNS = ["or_cornfield_midp_lo", "or_cornfield_midp_hi"]


def mid_p_interval(level, x1, n1, x2, n2):
    lo, hi = support(x1, n1, x2, n2)
    if lo == hi:
        return mpf(0), inf
    alpha = 1 - mpf(level)
    cells = [mpf(x1) + 0.5, mpf(n1 - x1) + 0.5, mpf(x2) + 0.5, mpf(n2 - x2) + 0.5]
    start = log(cells[0] * cells[3] / (cells[1] * cells[2]))

    def upper_tail_less(t):  # P(X1 > x1) + P(X1 = x1) / 2 - alpha/2
        parts, total = sums(x1, n1, x2, n2, mp.exp(t))
        return (parts["at"][0] / 2 + parts["above"][0]) / total - alpha / 2

    def lower_tail_less(t):  # alpha/2 - P(X1 < x1) - P(X1 = x1) / 2, increasing
        parts, total = sums(x1, n1, x2, n2, mp.exp(t))
        return alpha / 2 - (parts["at"][0] / 2 + parts["below"][0]) / total

    bound_lo = mpf(0) if x1 == lo else root_in_log(upper_tail_less, start)
    bound_hi = inf if x1 == hi else root_in_log(lower_tail_less, start)
    return bound_lo, bound_hi


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tables")
    parser.add_argument("--widest", type=float, default=3000)
    args = parser.parse_args()
    print("level\tx1\tn1\tx2\tn2\t" + "\t".join(COLUMNS))
    for level, x1, n1, x2, n2 in read_tables(args.tables):
        if n1 == 0 or n2 == 0:
            values = ["NA"] * 2
        elif spread(x1, n1, x2, n2) > args.widest:
            values = [""] * 2
        else:
            values = [text(v) for v in mid_p_interval(level, x1, n1, x2, n2)]
        print(level, x1, n1, x2, n2, *values, sep="\t", flush=True)


if __name__ == "__main__":
    main()
