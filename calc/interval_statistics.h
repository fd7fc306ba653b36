#pragma once

#include "calc/count_table.h"
#include "calc/square_root.h"

namespace brokval {

// z of the 95 % intervals: the double nearest 1.96 (3FFF5C28F5C28F5C).
inline constexpr double kZ = 1.96;

struct IntervalStatistics {
    double p1 = 0;
    double p2 = 0;
    double se1 = 0;
    double se2 = 0;
    double diff = 0;
    double sd = 0;
    double d = 0;
    double pPooled = 0;
    double seDiff = 0;
};

// What the window shows of one interval.
struct DisplayedInterval {
    double halfWidth = 0;
    double lower = 0;
    double upper = 0;
};

// The three stages, in the order the labels are set between them. Each stage
// fills its own fields of `stats` and needs those of the stages before it.
// `table` has passed completion: no count is negative.
void ComputeGroupProportions(const CountTable& table, IntervalStatistics& stats,
                             const SqrtDomainReport& report);  // p1, p2, se1, se2
void ComputeCohensD(const CountTable& table, IntervalStatistics& stats,
                    const SqrtDomainReport& report);  // diff, sd, d
void ComputePooledDifference(const CountTable& table, IntervalStatistics& stats,
                             const SqrtDomainReport& report);  // pPooled, seDiff

// All three stages in order.
IntervalStatistics ComputeIntervalStatistics(const CountTable& table,
                                             const SqrtDomainReport& report);

DisplayedInterval DisplayInterval(double centre, double standardError);

inline DisplayedInterval Group1Interval(const IntervalStatistics& s) { return DisplayInterval(s.p1, s.se1); }
inline DisplayedInterval Group2Interval(const IntervalStatistics& s) { return DisplayInterval(s.p2, s.se2); }
inline DisplayedInterval DifferenceInterval(const IntervalStatistics& s) { return DisplayInterval(s.diff, s.seDiff); }

}  // namespace brokval
