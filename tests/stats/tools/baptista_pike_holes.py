"""Writes data/tables_baptista_pike_holes.tsv: small tables whose set of odds
ratios not rejected by the Baptista-Pike test (or its mid-p) at 95% has a
hole below the estimate, found by sampling p(r) densely in every segment
between two breaks (double precision is enough to find them; the limits
themselves come from reference_baptista_pike.py). Each table is written at
the three levels.

    python3 baptista_pike_holes.py > ../data/tables_baptista_pike_holes.tsv
    /usr/bin/python3 reference_baptista_pike.py ../data/tables_baptista_pike_holes.tsv \\
        > ../data/reference_baptista_pike_holes.tsv
"""
from math import exp, lgamma


def log_choose(n, k):
    return lgamma(n + 1) - lgamma(k + 1) - lgamma(n - k + 1)


def has_hole(x1, n1, x2, n2, alpha, share):
    m1 = x1 + x2
    lo, hi = max(0, m1 - n2), min(n1, m1)
    if x1 == lo or lo == hi:
        return False
    G = {k: log_choose(n1, k) + log_choose(n2, m1 - k) for k in range(lo, hi + 1)}
    brk = lambda k: (G[k] - G[x1]) / (x1 - k)

    def p(t, m):
        logs = {k: g + t * k for k, g in G.items()}
        top = max(logs.values())
        w = {k: exp(v - top) for k, v in logs.items()}
        return (sum(v for k, v in w.items() if k <= m or k >= x1) - share * w[x1]) / sum(w.values())

    above = []
    for m in range(lo - 1, x1 - 1):
        b = brk(m + 1)
        a = brk(m) if m >= lo else b - 30
        above += [p(a + (b - a) * i / 40 * 0.999999 + 1e-12, m) > alpha for i in range(41)]
    pattern = "".join("1" if v else "0" for v in above).lstrip("0")
    return "0" in pattern


def main():
    found = []
    for share, count in ((0, 4), (0.5, 4)):
        tables = [(x1, n1, x2, n2) for n1 in range(2, 16) for n2 in range(2, 16) for x1 in range(n1 + 1)
                  for x2 in range(n2 + 1)]
        found += [t for t in tables if has_hole(*t, 0.05, share)][:count]
    print("level\tx1\tn1\tx2\tn2")
    for level in ("0.9", "0.95", "0.99"):
        for table in found:
            print(level, *table, sep="\t")


if __name__ == "__main__":
    main()
