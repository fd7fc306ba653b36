"""The two-sided mid-p of the conditional test as a statistician would write
it with numpy and scipy, vectorised over the whole file: twice the smaller of
the tails P(X1 < x1) + P(X1 = x1) / 2 and P(X1 > x1) + P(X1 = x1) / 2, from
hypergeom's pmf, cdf and sf. Run only by bench/columns_cost.sh:

    python3 midp_peer.py tables.csv > out.tsv
"""
import sys

import numpy as np
from scipy.stats import hypergeom

cols = np.genfromtxt(sys.argv[1], delimiter=",", usecols=(0, 1, 4, 5), dtype=np.float64)
x1, x2, n1, n2 = cols.T
M, n, k = n1 + n2, n1, x1 + x2  # scipy: population, successes in it, draws
half = hypergeom.pmf(x1, M, n, k) / 2
lower = hypergeom.cdf(x1 - 1, M, n, k) + half
upper = hypergeom.sf(x1, M, n, k) + half
p = np.minimum(1, 2 * np.minimum(lower, upper))
out = np.column_stack([x1, x2, n1 - x1, n2 - x2, n1, n2, p])
np.savetxt(sys.stdout, out, fmt="%.17g", delimiter="\t")
