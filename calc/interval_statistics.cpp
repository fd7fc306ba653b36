#include "calc/interval_statistics.h"

#include <cstdint>

namespace brokval {

// Every intermediate is a long double (x87 extended); a value is narrowed to
// double only where it is stored. The order of each expression is part of the
// result and must not be rearranged.
namespace {

using Extended = long double;

Extended Count(std::int64_t count) { return static_cast<Extended>(count); }

double StandardErrorOfProportion(double p, std::int32_t total, const SqrtDomainReport& report) {
    const double argument = static_cast<double>(((1.0L - p) * p) / Count(total));
    return static_cast<double>(SquareRoot(argument, report));
}

}  // namespace

void ComputeGroupProportions(const CountTable& t, IntervalStatistics& s, const SqrtDomainReport& report) {
    s.p1 = static_cast<double>(Count(t.X11) / Count(t.Xp1));
    s.p2 = static_cast<double>(Count(t.X12) / Count(t.Xp2));
    s.se1 = StandardErrorOfProportion(s.p1, t.Xp1, report);
    s.se2 = StandardErrorOfProportion(s.p2, t.Xp2, report);
}

void ComputeCohensD(const CountTable& t, IntervalStatistics& s, const SqrtDomainReport& report) {
    s.diff = static_cast<double>(static_cast<Extended>(s.p1) - s.p2);
    const Extended group1 = (Count(t.Xp1) * s.p1) * (1.0L - s.p1);
    const Extended group2 = (Count(t.Xp2) * s.p2) * (1.0L - s.p2);
    // Summed in 64 bits: two totals near the 32-bit limit must not wrap.
    const Extended totals = Count(std::int64_t{t.Xp1} + t.Xp2);
    const double argument = static_cast<double>((group1 + group2) / totals);
    s.sd = static_cast<double>(SquareRoot(argument, report));
    // The difference is formed afresh in the extended format, not taken from diff.
    s.d = static_cast<double>((static_cast<Extended>(s.p1) - s.p2) / s.sd);
}

void ComputePooledDifference(const CountTable& t, IntervalStatistics& s, const SqrtDomainReport& report) {
    s.pPooled = static_cast<double>(Count(std::int64_t{t.X11} + t.X12) / Count(std::int64_t{t.Xp1} + t.Xp2));
    const Extended spread = (1.0L - s.pPooled) * s.pPooled;
    const Extended reciprocals = (1.0L / Count(t.Xp1)) + (1.0L / Count(t.Xp2));
    const double argument = static_cast<double>(spread * reciprocals);
    s.seDiff = static_cast<double>(SquareRoot(argument, report));
}

IntervalStatistics ComputeIntervalStatistics(const CountTable& table, const SqrtDomainReport& report) {
    IntervalStatistics stats;
    ComputeGroupProportions(table, stats, report);
    ComputeCohensD(table, stats, report);
    ComputePooledDifference(table, stats, report);
    return stats;
}

DisplayedInterval DisplayInterval(double centre, double standardError) {
    // The product stays extended for both bounds; each value is narrowed once.
    const Extended margin = static_cast<Extended>(kZ) * standardError;
    return DisplayedInterval{
        .halfWidth = static_cast<double>(margin),
        .lower = static_cast<double>(centre - margin),
        .upper = static_cast<double>(margin + centre),
    };
}

}  // namespace brokval
