"""Writes data/reference_baptista_pike.tsv: the Baptista-Pike exact
conditional interval of the odds ratio (or_bp_lo, or_bp_hi) and its mid-p
version (or_bp_midp_lo, or_bp_midp_hi) for the tables of data/tables.tsv,
in 50-digit arithmetic, by brute force.

p(r) sums P(X1 = k; r) over the k with P(X1 = k; r) <= P(X1 = x1; r), the
mid-p less P(X1 = x1; r) / 2; the interval is the outermost limits of the r
with p(r) > alpha. In t = log r the set of k summed changes only at the
breaks where P(X1 = k; r) = P(X1 = x1; r), t = (G(k) - G(x1)) / (x1 - k)
with G(k) = log C(n1, k) + log C(n2, m1 - k). Between two breaks p is a
smooth sum over a fixed set, and every segment is examined: p at both of
its ends (the ends computed with the set of that segment), and where p
crosses alpha inside, the crossing by regula falsi to 40 digits. (P(S; t)
changes sign against a constant at most twice, + - +, for a fixed set S
of this shape, so the lowest r not rejected is a break or the one upward
crossing in the first segment whose right end is above alpha.) The upper
limit is found the same way from the other side: for each segment from the
top down. 0 and Inf at the ends of the support, [0, Inf] when the margins
leave only one table.

A table with more than --largest (default 1500) tables in its support gets
empty fields: every segment costs a sum over the support.

    /usr/bin/python3 reference_baptista_pike.py ../data/tables.tsv > ../data/reference_baptista_pike.tsv

Needs mpmath (python3-mpmath; python3-gmpy2 makes it faster).
"""
import argparse

from mpmath import mp, mpf, exp, log, loggamma, inf

from reference_score import bracketed
from tables import read_tables

mp.dps = 50
COLUMNS = ["or_bp_lo", "or_bp_hi", "or_bp_midp_lo", "or_bp_midp_hi"]


def log_choose(n, k):
    return loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1)


class Table:
    def __init__(self, x1, n1, x2, n2):
        self.x1 = x1
        m1 = x1 + x2
        self.lo, self.hi = max(0, m1 - n2), min(n1, m1)
        self.G = {k: log_choose(n1, k) + log_choose(n2, m1 - k) for k in range(self.lo, self.hi + 1)}

    def brk(self, k):
        return (self.G[k] - self.G[self.x1]) / (self.x1 - k)

    def p(self, t, kept, share):
        """sum over `kept` (a predicate on k) of P(X1 = k; t), less share P(X1 = x1; t)."""
        logs = {k: g + t * k for k, g in self.G.items()}
        top = max(logs.values())
        w = {k: exp(v - top) for k, v in logs.items()}
        total = sum(w.values())
        return (sum(v for k, v in w.items() if kept(k)) - share * w[self.x1]) / total


def lower_limit(table, alpha, share):
    """log of the lowest odds ratio not rejected; x1 above the support's lower end."""
    x1, lo = table.x1, table.lo
    for m in range(lo - 1, x1 - 1):  # segment m: k <= m with k >= x1
        kept = lambda k, m=m: k <= m or k >= x1
        left = -inf if m < lo else table.brk(m)
        right = table.brk(m + 1)
        if left != -inf and table.p(left, kept, share) > alpha:
            return left
        f = lambda t: table.p(t, kept, share) - alpha
        at_right = f(right)
        if at_right > 0:
            if left == -inf:
                step = mpf(1)
                left = right - step
                while f(left) > 0:
                    step *= 2
                    left = right - step
            return bracketed(f, left, right, f(left), at_right)
    return table.brk(x1 - 1)  # where x1 is the most probable table


def interval(level, x1, n1, x2, n2, share):
    alpha = 1 - mpf(level)
    table = Table(x1, n1, x2, n2)
    if table.lo == table.hi:
        return mpf(0), inf
    lo = mpf(0) if x1 == table.lo else exp(lower_limit(table, alpha, share))
    swapped = Table(x2, n2, x1, n1)
    hi = inf if x2 == swapped.lo else 1 / exp(lower_limit(swapped, alpha, share))
    return lo, hi


def text(v):
    return "Inf" if v == inf else repr(float(v))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tables")
    parser.add_argument("--largest", type=int, default=1500)
    args = parser.parse_args()
    print("level\tx1\tn1\tx2\tn2\t" + "\t".join(COLUMNS))
    for level, x1, n1, x2, n2 in read_tables(args.tables):
        m1 = x1 + x2
        if n1 == 0 or n2 == 0:
            values = ["NA"] * 4
        elif min(n1, m1) - max(0, m1 - n2) + 1 > args.largest:
            values = [""] * 4
        else:
            values = [text(v) for share in (0, mpf(1) / 2) for v in interval(level, x1, n1, x2, n2, share)]
        print(level, x1, n1, x2, n2, *values, sep="\t", flush=True)


if __name__ == "__main__":
    main()
