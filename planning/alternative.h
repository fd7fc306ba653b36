#pragma once

#include "stats/method_settings.h"

namespace brokval::planning {

// The planned test's alternative is the one the columns' tests take.
using stats::Alternative;
using stats::AlternativeName;
using stats::ParseAlternative;

}  // namespace brokval::planning
