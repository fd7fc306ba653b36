"""Prints the attributable (or prevented) fractions of the cohorts in
table_report_test.cpp's AttributableFractionsOfACohort, in exact rationals:
group 1 exposed, group 2 not, category 1 the outcome.

Among the exposed (rr - 1)/rr, in the population (R - p2)/R with R the risk
of both groups together; where rr < 1 the prevented fractions 1 - rr and
(p2 - R)/p2.

    /usr/bin/python3 attributable_fractions.py
"""
from fractions import Fraction

COHORTS = [(12, 67, 16, 141), (7, 34, 1, 34), (5, 40, 15, 45)]

for x1, n1, x2, n2 in COHORTS:
    p1, p2 = Fraction(x1, n1), Fraction(x2, n2)
    rr = p1 / p2
    both = Fraction(x1 + x2, n1 + n2)
    if rr >= 1:
        kind, exposed, population = "attributable", (rr - 1) / rr, (both - p2) / both
    else:
        kind, exposed, population = "prevented", 1 - rr, (p2 - both) / p2
    print(f"{x1}/{n1} against {x2}/{n2}: {kind} {float(exposed)!r} {float(population)!r}")
