"""Writes data/reference_fisher.tsv: the two-sided p of Fisher's exact test for
every table of data/tables.tsv, also where R's fisher.test refuses the table
(N above 2^31 - 1). Computed in 40-digit arithmetic a way other than Brokval
does it: each probability normalised by log-gamma rather than by summing
the distribution, the edges of the "no more probable than observed" set
(R's relative tolerance 1e-7) found by bisection, and only the two tails
summed.

    python3 reference_fisher.py ../data/tables.tsv > ../data/reference_fisher.tsv

Needs mpmath (python3-mpmath).
"""
import sys

from mpmath import mp, mpf, exp, loggamma

from tables import read_tables

mp.dps = 40
TOLERANCE = 1 + mpf("1e-7")


def log_choose(n, k):
    return loggamma(n + 1) - loggamma(k + 1) - loggamma(n - k + 1)


def fisher(x1, n1, x2, n2):
    m1 = x1 + x2
    N = n1 + n2
    if m1 == 0 or m1 == N:
        return mpf(1)
    lo, hi = max(0, m1 - n2), min(n1, m1)
    norm = log_choose(N, m1)
    log_p = lambda k: log_choose(n1, k) + log_choose(n2, m1 - k) - norm
    mode = min(hi, max(lo, (n1 + 1) * (m1 + 1) // (N + 2)))
    limit = log_p(x1) + mp.log(TOLERANCE)

    def edge(end):
        # the first k from the mode towards `end` whose probability is within the limit
        step = 1 if end > mode else -1
        if log_p(end) > limit:
            return None
        near, far = mode, end  # log_p(near) > limit or near == mode; log_p(far) <= limit
        if log_p(mode) <= limit:
            return mode
        while abs(far - near) > 1:
            mid = (near + far) // 2
            if log_p(mid) <= limit:
                far = mid
            else:
                near = mid
        return far

    def tail(start, end):
        step = 1 if end >= start else -1
        term = exp(log_p(start))
        total = term
        k = start
        while k != end:
            if step > 0:
                term *= mpf(n1 - k) * (m1 - k) / (mpf(k + 1) * (n2 - m1 + k + 1))
            else:
                term *= mpf(k) * (n2 - m1 + k) / (mpf(n1 - k + 1) * (m1 - k + 1))
            k += step
            total += term
            if term < total * mpf("1e-30"):
                break
        return total

    p = mpf(0)
    up, down = edge(hi), edge(lo)
    if up is not None:
        p += tail(up, hi)
    if down is not None:
        if up is not None and down >= up:  # both reach the mode: every table counts
            return mpf(1)
        p += tail(down, lo)
    if up == mode and down == mode:
        p -= exp(log_p(mode))  # counted on both sides
    return min(p, mpf(1))


print("level\tx1\tn1\tx2\tn2\tp_fisher")
for level, x1, n1, x2, n2 in read_tables(sys.argv[1]):
    value = "NA" if n1 == 0 or n2 == 0 else repr(float(fisher(x1, n1, x2, n2)))
    print(level, x1, n1, x2, n2, value, sep="\t")
