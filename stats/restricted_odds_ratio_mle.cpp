#include "stats/restricted_odds_ratio_mle.h"

#include <algorithm>
#include <cmath>

namespace brokval::stats {

namespace {

// Margins n1 (row 1), n2 (row 2), m1 (column 1) and the four expected cells
// a = n1 p1~, b = n1 q1~, c = n2 p2~, d = n2 q2~ under odds ratio r:
// a d = r b c with the margins kept.
struct Margins {
    long double n1 = 0;
    long double n2 = 0;
    long double m1 = 0;
};

// The expected first cell a: the root in the support of
// (1 - r) a^2 + B a - r n1 m1 = 0, B = n2 - m1 + r (n1 + m1), with the
// discriminant written (r (n1 - m1) - (n2 - m1))^2 + 4 r n1 n2 so that
// nothing cancels; then one Newton step on log(a d / (b c r)).
long double ExpectedFirstCell(const Margins& m, long double r) {
    const long double bCoefficient = m.n2 - m.m1 + r * (m.n1 + m.m1);
    const long double s = r * (m.n1 - m.m1) - (m.n2 - m.m1);
    const long double root = std::sqrt(s * s + 4 * r * m.n1 * m.n2);
    long double a = bCoefficient >= 0 ? 2 * r * m.n1 * m.m1 / (bCoefficient + root)
                                      : (root - bCoefficient) / (2 * (1 - r));
    const long double b = m.n1 - a;
    const long double c = m.m1 - a;
    const long double d = m.n2 - m.m1 + a;
    if (a > 0 && b > 0 && c > 0 && d > 0) {
        const long double step = std::log(a * d / (b * c * r)) / (1 / a + 1 / b + 1 / c + 1 / d);
        if (std::fabs(step) < a / 2) a -= step;
    }
    return a;
}

}  // namespace

ExpectedTable ExpectedCells(const TwoGroups& g, long double r) {
    const std::int64_t n1 = g.n1;
    const std::int64_t n2 = g.n2;
    const std::int64_t m1 = g.category1();
    const std::int64_t m2 = g.category2();
    const auto margins = [](std::int64_t rows1, std::int64_t rows2, std::int64_t column1) {
        return Margins{static_cast<long double>(rows1), static_cast<long double>(rows2),
                       static_cast<long double>(column1)};
    };
    const auto from = [](std::int64_t offset, long double t) { return static_cast<long double>(offset) + t; };
    const long double first = ExpectedFirstCell(margins(n1, n2, m1), r);
    const std::array<long double, 4> rough{first, from(n1, -first), from(m1, -first), from(n2 - m1, first)};
    const int smallest = static_cast<int>(std::min_element(rough.begin(), rough.end()) - rough.begin());
    switch (smallest) {
        case 1: {  // categories exchanged
            const long double b = ExpectedFirstCell(margins(n1, n2, m2), 1 / r);
            return {{from(n1, -b), b, from(m1 - n1, b), from(m2, -b)}, smallest};
        }
        case 2: {  // groups exchanged
            const long double c = ExpectedFirstCell(margins(n2, n1, m1), 1 / r);
            return {{from(m1, -c), from(n1 - m1, c), c, from(n2, -c)}, smallest};
        }
        case 3: {  // both
            const long double d = ExpectedFirstCell(margins(n2, n1, m2), r);
            return {{from(m1 - n2, d), from(m2, -d), from(n2, -d), d}, smallest};
        }
        default: return {rough, smallest};
    }
}

}  // namespace brokval::stats
