#pragma once

#include <optional>
#include <span>
#include <vector>

#include "pooling/measure.h"
#include "pooling/stratum_table.h"

namespace brokval::pooling {

// A stratum's own estimate of the measure (the log for a ratio) and its
// large-sample variance.
struct ObservedOutcome {
    long double estimate = 0;
    long double variance = 0;
};

// As metafor's escalc with its defaults: 1/2 added to every cell of a table
// with a zero cell. Nothing for a ratio when both groups are at 0 or both at 1
// (escalc's drop00): such a table says nothing of a ratio.
std::optional<ObservedOutcome> ObservedOutcomeOf(Measure measure, const StratumTable& table);

// Cochran's Q of the inverse-variance (fixed-effect) model, I^2 in percent,
// the DerSimonian-Laird tau^2 and the random-effects estimate with its Wald
// interval at normal quantile z, as metafor's rma.uni(method = "DL"); the
// estimate and its bounds on the outcomes' scale (logs for a ratio). At
// least two outcomes.
struct RandomEffects {
    double q = 0;
    double pQ = 0;
    double i2 = 0;
    double tau2 = 0;
    long double estimate = 0;
    long double lo = 0;
    long double hi = 0;
};

RandomEffects DerSimonianLaird(std::span<const ObservedOutcome> outcomes, double z);

}  // namespace brokval::pooling
