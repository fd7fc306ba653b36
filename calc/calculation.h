#pragma once

#include <functional>
#include <string>

#include "calc/count_table.h"
#include "calc/interval_statistics.h"
#include "calc/result_texts.h"

namespace brokval {

// Receives each result label's new caption at the moment it is ready.
using LabelSink = std::function<void(ResultLabel, const std::string&)>;

// The calculate command after a successful completion: the three stages with
// the labels set between them, group 1 and 2 first, then Cohen's d, then the
// difference, so that each domain-error report comes after the labels of the
// stages before it have been set.
IntervalStatistics CalculateAndShow(const CountTable& table, const SqrtDomainReport& report, const LabelSink& setLabel);

}  // namespace brokval
