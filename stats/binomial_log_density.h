#pragma once

#include <cstdint>

namespace brokval::stats {

// log of the binomial probability C(n, x) p^x q^(n - x), 0 <= x <= n, with
// q = 1 - p given apart so that neither loses digits next to 0. Worked in
// long double in Loader's saddle-point form (Stirling's error terms and the
// binomial deviance), so the error is a few units of the 19th digit of the
// logarithm's size: the probability keeps 17 digits even below every double.
long double LogBinomialProbability(std::int64_t x, std::int64_t n, long double p, long double q);

// Stirling's error log(n!) - log(sqrt(2 pi n) (n/e)^n), n >= 0.
long double StirlingError(std::int64_t n);

// The binomial deviance x log(x / np) + np - x, without the cancellation of
// that form when x is near np.
long double BinomialDeviance(long double x, long double np);

}  // namespace brokval::stats
