"""Writes data/reference_paired.tsv: every paired column at 50 digits, for
edge tables and random ones, at three levels, and the McNemar p values of
the edge tables one-sided as well; then the edge tables and some of huge
counts at levels whose alpha is far below double's digits (down to the
smallest alpha a level may have) and at a level next to 0.

    python3 paired_references.py > ../data/reference_paired.tsv

Each value comes from its definition, not from the program's forms: the
binomial tails summed term by term, Tango's bounds from the score equations
(the restricted maximum likelihood of p21 found as the root of the
likelihood's derivative, then the root of the statistic), the odds ratio's
bounds from their tail equations. A field is empty where the sums would
be too long (more than LONGEST terms). Each row is worked at 60 digits
beyond those of its alpha, so that a tail summed as 1 less its complement
keeps 60 of its own.
"""
import multiprocessing
import random

import mpmath as mp

mp.mp.dps = 60
BIG = 2**31 - 1
LONGEST = 4000
TINY = mp.mpf(10) ** -25  # how close to an open end a search starts

COLUMNS = ("p1 p2 diff p_mcnemar p_mcnemar_cc p_mcnemar_exact p_mcnemar_midp wald_lo wald_hi tango_lo tango_hi "
           "newcombe_lo newcombe_hi bp_lo bp_hi am_lo am_hi rr rr_lo rr_hi or_c or_c_exact_lo or_c_exact_hi "
           "or_c_midp_lo or_c_midp_hi").split()


def z_of(level):
    return mp.sqrt(2) * mp.erfinv(mp.mpf(level))


# The least value a double rounds to Inf: DBL_MAX and half its last unit.
DOUBLE_OVERFLOW = mp.mpf(2) ** 1024 - mp.mpf(2) ** 970


def fmt(x):
    if x is None:
        return ""
    if isinstance(x, str):
        return x
    if mp.isinf(x) or abs(x) >= DOUBLE_OVERFLOW:
        return "Inf" if x > 0 else "-Inf"
    if x == 0:
        return "0"
    return mp.nstr(x, 20, min_fixed=-4, max_fixed=0)


def at_most(k, m, u, q):
    """P(X <= k), X ~ Bin(m, u), summed term by term (k + 1 terms)."""
    if k < 0:
        return mp.mpf(0)
    if k >= m:
        return mp.mpf(1)
    if k > m - k:  # the shorter sum is the upper tail's
        return 1 - at_most(m - k - 1, m, q, u)
    term = q ** m
    total = term
    for j in range(k):
        term = term * (m - j) / (j + 1) * u / q
        total += term
    return total


def exactly(k, m, u, q):
    return mp.binomial(m, k) * u ** k * q ** (m - k)


def at_least(k, m, u, q):
    """P(X >= k), by whichever side has fewer terms."""
    if k <= 0:
        return mp.mpf(1)
    if k - 1 < m - k:
        return 1 - at_most(k - 1, m, u, q)
    return at_most(m - k, m, q, u)


def root(f, a, b):
    """f changes sign between a and b: bisection, then the Illinois method
    until the bracket is 1e-55 of its ends."""
    fa, fb = f(a), f(b)
    assert fa * fb < 0, (a, b, fa, fb)
    for _ in range(30):
        mid = (a + b) / 2
        fm = f(mid)
        if fm == 0:
            return mid
        if (fm < 0) == (fa < 0):
            a, fa = mid, fm
        else:
            b, fb = mid, fm
    side = 0
    for _ in range(400):
        if abs(b - a) <= mp.mpf(10) ** -55 * max(abs(a), abs(b)) or abs(b - a) < mp.mpf(10) ** -(mp.mp.dps - 2):
            break
        x = b - fb * (b - a) / (fb - fa)
        fx = f(x)
        if fx == 0:
            return x
        if (fx < 0) == (fb < 0):
            b, fb = x, fx
            if side == -1:
                fa /= 2
            side = -1
        else:
            a, fa = b, fb
            b, fb = x, fx
            side = 1
    return (a + b) / 2


def wald(a, b, c, d, z):
    n = a + b + c + d
    diff = (b - c) / n
    half = z / n * mp.sqrt((b + c) - (b - c) ** 2 / n)
    return max(-1, diff - half), min(1, diff + half)


def wilson(x, n, z):
    p = mp.mpf(x) / n
    centre = (2 * x + z ** 2) / (2 * (n + z ** 2))
    half = z * mp.sqrt(z ** 2 + 4 * x * (1 - p)) / (2 * (n + z ** 2))
    return centre - half, centre + half


def newcombe(a, b, c, d, z):
    n = a + b + c + d
    p1, p2 = mp.mpf(a + b) / n, mp.mpf(a + c) / n
    l1, u1 = wilson(a + b, n, z)
    l2, u2 = wilson(a + c, n, z)
    if 0 in (a + b, c + d, a + c, b + d):
        phi = 0
    else:
        cross = mp.mpf(a * d - b * c)
        margins = mp.mpf(a + b) * (c + d) * (a + c) * (b + d)
        phi = (cross - mp.mpf(n) / 2) / mp.sqrt(margins) if cross > mp.mpf(n) / 2 else (
            0 if cross >= 0 else cross / mp.sqrt(margins))
    diff = p1 - p2
    lo = diff - mp.sqrt((p1 - l1) ** 2 + (u2 - p2) ** 2 - 2 * phi * (p1 - l1) * (u2 - p2))
    hi = diff + mp.sqrt((p2 - l2) ** 2 + (u1 - p1) ** 2 - 2 * phi * (p2 - l2) * (u1 - p1))
    return lo, hi


def restricted_p21(b, c, rest, delta):
    """The p21 maximising b log(p21 + delta) + c log p21 + rest log(1 - 2 p21 - delta)."""
    lo = max(mp.mpf(0), -delta)
    hi = (1 - delta) / 2

    def slope(p):
        s = 0
        if b:
            s += b / (p + delta)
        if c:
            s += c / p
        if rest:
            s -= 2 * rest / (1 - 2 * p - delta)
        return s

    inside = (hi - lo) * mp.mpf(10) ** -20
    if slope(lo + inside) <= 0:
        return lo
    if slope(hi - inside) >= 0:
        return hi
    return root(slope, lo + inside, hi - inside)


def tango(a, b, c, d, z):
    n = a + b + c + d
    rest = a + d
    diff = mp.mpf(b - c) / n

    def statistic(delta):
        p21 = restricted_p21(b, c, rest, delta)
        variance = n * (2 * p21 + delta * (1 - delta))
        if variance == 0:  # at the estimate without discordant pairs: the limit 0
            return mp.mpf(0)
        return (b - c - n * delta) / mp.sqrt(variance)

    lo = mp.mpf(-1) if c == n else root(lambda t: statistic(t) - z, -1 + TINY, diff)
    hi = mp.mpf(1) if b == n else root(lambda t: statistic(t) + z, diff, 1 - TINY)
    return lo, hi


def risk_ratio(a, b, c, d, z):
    nstar = a + b + c
    if nstar == 0:
        return "NA", mp.mpf(0), mp.inf
    first, second = a + b, a + c
    est = mp.inf if second == 0 else mp.mpf(first) / second
    big_a = mp.sqrt(mp.mpf(b + c + 2) / ((first + 1) * (second + 1)))
    big_b = mp.sqrt((1 - mp.mpf(first + 1) / (nstar + 2)) / (first + 1))
    big_c = mp.sqrt((1 - mp.mpf(second + 1) / (nstar + 2)) / (second + 1))
    z0 = big_a / (big_b + big_c) * z
    l1, u1 = wilson(first, nstar, z0)
    l2, u2 = wilson(second, nstar, z0)
    return est, l1 / u2, (mp.inf if second == 0 else u1 / l2)


def odds_bound(equation, increasing):
    """The odds where equation(u, q) = 0, searched over log odds: e^-800 and
    e^800 are beyond every bound at the smallest alpha."""
    def f(t):
        odds = mp.exp(t)
        return equation(odds / (1 + odds), 1 / (1 + odds))
    a, b = mp.mpf(-800), mp.mpf(800)
    return mp.exp(root(f, a, b))


def conditional_odds(b, c, level):
    m = b + c
    tail = (1 - mp.mpf(level)) / 2
    if m == 0:
        return ["NA", mp.mpf(0), mp.inf, mp.mpf(0), mp.inf]
    est = mp.inf if c == 0 else mp.mpf(b) / c
    if min(b, c) > LONGEST:
        return [est, None, None, None, None]
    exact_lo = mp.mpf(0) if b == 0 else odds_bound(lambda u, q: at_least(b, m, u, q) - tail, True)
    exact_hi = mp.inf if c == 0 else odds_bound(lambda u, q: at_most(b, m, u, q) - tail, False)
    midp_lo = mp.mpf(0) if b == 0 else odds_bound(
        lambda u, q: at_least(b + 1, m, u, q) + exactly(b, m, u, q) / 2 - tail, True)
    midp_hi = mp.inf if c == 0 else odds_bound(
        lambda u, q: at_most(b - 1, m, u, q) + exactly(b, m, u, q) / 2 - tail, False)
    return [est, exact_lo, exact_hi, midp_lo, midp_hi]


def mcnemar(b, c, alternative):
    m = b + c
    half = mp.mpf(1) / 2
    if m == 0:
        asymptotic = corrected = "NA"
    else:
        def normal_p(diff):
            zz = diff / mp.sqrt(m)
            if alternative == "greater":
                return mp.erfc(zz / mp.sqrt(2)) / 2
            if alternative == "less":
                return mp.erfc(-zz / mp.sqrt(2)) / 2
            return mp.erfc(abs(zz) / mp.sqrt(2))
        diff = b - c
        asymptotic = normal_p(mp.mpf(diff))
        cc = max(0, abs(diff) - 1)
        corrected = normal_p(mp.mpf(cc if diff >= 0 else -cc))
    if min(b, c) > 100 * LONGEST:
        return [asymptotic, corrected, None, None]
    point = exactly(b, m, half, half)
    if alternative == "greater":
        exact = at_least(b, m, half, half)
        midp = exact - point / 2
    elif alternative == "less":
        exact = at_most(b, m, half, half)
        midp = exact - point / 2
    elif b == c:
        exact = mp.mpf(1)
        midp = 1 - point / 2
    else:
        exact = min(1, 2 * at_most(min(b, c), m, half, half))
        midp = exact - point
    return [asymptotic, corrected, exact, midp]


def row(level, alternative, table):
    a, b, c, d = table
    n = a + b + c + d
    if n == 0:
        return ["NA"] * len(COLUMNS)
    z = z_of(level)
    values = [mp.mpf(a + b) / n, mp.mpf(a + c) / n, mp.mpf(b - c) / n]
    values += mcnemar(b, c, alternative)
    values += wald(*map(mp.mpf, table), z)
    values += tango(a, b, c, d, z)
    values += newcombe(a, b, c, d, z)
    values += wald(mp.mpf(a), mp.mpf(b + 1), mp.mpf(c + 1), mp.mpf(d), z)
    values += wald(*(mp.mpf(x) + mp.mpf(1) / 2 for x in table), z)
    values += risk_ratio(a, b, c, d, z)
    values += conditional_odds(b, c, level)
    return values


# No pairs; no discordant pairs; one kind of discordant pair only; every
# pair discordant one way (diff = -+1); a single pair in each cell; equal
# discordant counts; the published examples (Cavo 2012, Bentur 2009); an
# empty margin for Newcombe's phi; phi's correction near n/2; counts next
# to 2^31 - 1; a discordant split where the odds' bounds sit next to u = 1.
EDGE = [
    (0, 0, 0, 0), (5, 0, 0, 5), (7, 0, 0, 0), (0, 0, 0, 9),
    (0, 3, 0, 0), (0, 0, 3, 0), (0, 10, 0, 0), (0, 0, 10, 0), (4, 3, 0, 2), (4, 0, 3, 2),
    (0, 1, 0, 0), (0, 0, 1, 0), (1, 0, 0, 0), (0, 1, 1, 0), (1, 1, 1, 1),
    (3, 4, 4, 3), (20, 7, 7, 1), (59, 6, 16, 80), (1, 1, 7, 12),
    (0, 5, 2, 10), (12, 3, 9, 0), (6, 2, 3, 1), (10, 1, 0, 10), (30, 12, 40, 500),
    (BIG, 1, 0, BIG), (BIG, 0, 1, BIG), (0, 1, BIG, 0), (0, BIG, 3, 0), (BIG, 2000, 2100, BIG),
    (1000, 3000, 1, 10), (2, 1, 4000, 7), (123456789, 1000, 1040, 987654321),
]


# Levels whose alpha is far below double's digits: 9e-147, 1e-300 and the
# smallest alpha a level may have (written out as the level's decimals),
# and a level next to 0. Tables with huge discordant counts on one side,
# where the tails of the conditional odds ratio's bounds are hundreds of
# orders of magnitude below 1.
TINY_ALPHA_LEVELS = ["0." + "9" * 146 + "1", "0." + "9" * 300, "0." + "9" * 307 + "77749261414927986", "1e-30"]
HUGE = [(40, 1027571712, 2, 63), (40, 2, 1027571712, 63), (0, BIG, 1, 0), (3, 1, BIG - 1, 3), (5, 3000, 2, 1),
        (9, 1000000, 40, 9), (1, 2, 3, 4), (188080759, 2, 2070970810, 0), (0, 100000000, 2, 0)]


def dps_for(level):
    """60 digits beyond those of alpha, alpha worked out at the level's
    length, and beyond those of z^2 for a level next to 0 (a Wilson bound
    z^2/n from 1)."""
    with mp.workdps(len(level) + 10):
        alpha = 1 - mp.mpf(level)
        small = mp.mpf(level)
    return 60 + max(0, int(-mp.log10(alpha))) + max(0, int(-2 * mp.log10(small)))


def random_table():
    size = random.choice([10, 50, 2000, 10**6])
    cells = [random.randint(0, size) for _ in range(4)]
    if random.random() < 0.3:  # discordant counts close together, where the difference cancels
        cells[2] = max(0, cells[1] + random.randint(-3, 3))
    if random.random() < 0.2:
        cells[random.randrange(4)] = 0
    if min(cells[1], cells[2]) > LONGEST:
        cells[random.choice((1, 2))] = random.randint(0, LONGEST // 3)
    return tuple(cells)


def main():
    random.seed(20261217)
    print("level\talternative\tn11\tn12\tn21\tn22\t" + "\t".join(COLUMNS))
    rows = []
    for level in ("0.9", "0.95", "0.99"):
        rows += [(level, "two-sided", t) for t in EDGE]
    for alternative in ("greater", "less"):
        rows += [("0.95", alternative, t) for t in EDGE]
    for i in range(120):
        rows.append((("0.9", "0.95", "0.99", "0.999")[i % 4], "two-sided", random_table()))
    for level in TINY_ALPHA_LEVELS:
        rows += [(level, "two-sided", t) for t in EDGE + HUGE]
    # The huge tables at an everyday level, where the incomplete beta
    # function keeps only 12 digits or so of their short tails.
    rows += [("0.95", "two-sided", t) for t in HUGE]
    with multiprocessing.Pool(3) as workers:
        for line in workers.imap(line_of, rows):
            print(line, flush=True)


def line_of(case):
    level, alternative, table = case
    mp.mp.dps = dps_for(level)
    return "\t".join([level, alternative, *map(str, table), *(fmt(v) for v in row(level, alternative, table))])


if __name__ == "__main__":
    main()
