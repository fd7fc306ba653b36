"""Times scipy's barnard_exact (pooled z, Suissa-Shuster's ordering) and
boschloo_exact on one table, the way bench/unconditional_vs_scipy.sh asks:

    python3 unconditional_peer.py X1 N1 X2 N2

prints one line per test: name, CPU seconds of the call (comparable with
the benchmark's CPU time on a loaded machine), p. scipy samples the
nuisance parameter (32 points and a local search), so its p may fall short
of the supremum. scipy is a benchmark tool here, not a dependency.
"""
import sys
import time

from scipy.stats import barnard_exact, boschloo_exact

x1, n1, x2, n2 = (int(v) for v in sys.argv[1:5])
# scipy's columns are the groups, its first row the category counted.
table = [[x1, x2], [n1 - x1, n2 - x2]]
for name, test in (("p_ss", lambda: barnard_exact(table, pooled=True)), ("p_boschloo", lambda: boschloo_exact(table))):
    start = time.process_time()
    result = test()
    seconds = time.process_time() - start
    print(f"{name}\t{seconds:.3f}\t{result.pvalue:.10g}")
