#include "pooling/dersimonian_laird.h"

#include <algorithm>
#include <cmath>

#include "pooling/chi_square_tail.h"

namespace brokval::pooling {

std::optional<ObservedOutcome> ObservedOutcomeOf(Measure measure, const StratumTable& table) {
    if (IsRatio(measure) && (table.m1() == 0 || table.m2() == 0)) return std::nullopt;
    StratumTable t = table;
    if (t.a == 0 || t.b == 0 || t.c == 0 || t.d == 0) {
        t.a += 0.5L;
        t.b += 0.5L;
        t.c += 0.5L;
        t.d += 0.5L;
    }
    switch (measure) {
        case Measure::RiskDifference: {
            const long double p1 = t.a / t.n1();
            const long double p2 = t.c / t.n2();
            return ObservedOutcome{p1 - p2, p1 * (1 - p1) / t.n1() + p2 * (1 - p2) / t.n2()};
        }
        case Measure::RiskRatio:
            return ObservedOutcome{std::log((t.a * t.n2()) / (t.c * t.n1())),
                                   1 / t.a - 1 / t.n1() + 1 / t.c - 1 / t.n2()};
        case Measure::OddsRatio:
            return ObservedOutcome{std::log((t.a * t.d) / (t.b * t.c)), 1 / t.a + 1 / t.b + 1 / t.c + 1 / t.d};
    }
    return std::nullopt;
}

RandomEffects DerSimonianLaird(std::span<const ObservedOutcome> outcomes, double z) {
    long double weights = 0, weightedSum = 0, squaredWeights = 0;
    for (const ObservedOutcome& o : outcomes) {
        const long double w = 1 / o.variance;
        weights += w;
        weightedSum += w * o.estimate;
        squaredWeights += w * w;
    }
    const long double fixedEffect = weightedSum / weights;
    long double q = 0;
    for (const ObservedOutcome& o : outcomes) q += (o.estimate - fixedEffect) * (o.estimate - fixedEffect) / o.variance;

    const long double degrees = static_cast<long double>(outcomes.size() - 1);
    const long double scaling = weights - squaredWeights / weights;
    const long double tau2 = std::max(0.0L, (q - degrees) / scaling);
    const long double typicalVariance = degrees / scaling;

    long double randomWeights = 0, randomSum = 0;
    for (const ObservedOutcome& o : outcomes) {
        const long double w = 1 / (o.variance + tau2);
        randomWeights += w;
        randomSum += w * o.estimate;
    }
    RandomEffects result;
    result.q = static_cast<double>(q);
    result.pQ = ChiSquareUpperTail(q, static_cast<double>(degrees));
    result.i2 = static_cast<double>(100 * tau2 / (typicalVariance + tau2));
    result.tau2 = static_cast<double>(tau2);
    result.estimate = randomSum / randomWeights;
    const long double half = z / std::sqrt(randomWeights);
    result.lo = result.estimate - half;
    result.hi = result.estimate + half;
    return result;
}

}  // namespace brokval::pooling
