#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "pooling/na_reason.h"
#include "stats/measure.h"
#include "stats/two_groups.h"

namespace brokval::pooling {

// The comparisons pooled over strata are those the methods compare.
using stats::IsRatio;
using stats::kMeasures;
using stats::Measure;
using stats::MeasureName;

// A pooled estimate on the measure's own scale with its interval, and why
// the estimate or only its bounds are NA. Not estimated, it is NA for want of
// strata.
struct Estimate {
    double value = stats::kNotAvailable;
    stats::Bounds interval = stats::kBoundsNotAvailable;
    NaReason whyNotAvailable = NaReason::FewerThanTwoStrata;
};

}  // namespace brokval::pooling
