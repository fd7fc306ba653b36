#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pooling/measure.h"
#include "pooling/pooled_strata.h"

namespace brokval::pooling {

// What a pooled value is, the same for each measure where it is one per
// measure.
enum class PooledQuantity {
    Strata,
    Cmh,
    PCmh,
    PCmhCorrected,
    MantelHaenszel,
    MantelHaenszelLo,
    MantelHaenszelHi,
    Q,
    PQ,
    I2,
    Tau2,
    RandomEffects,
    RandomEffectsLo,
    RandomEffectsHi,
    BreslowDay,
    PBreslowDay,
};

// One value of the pooled row: its column's name, what it is, and where it
// is in the pooled strata. The header, the row, the notes and the tests read
// this table.
struct PooledValue {
    std::string name;  // "mh_or_lo"
    std::string what;
    PooledQuantity quantity;
    Measure measure;  // of a value per measure; RiskDifference for the others
    double (*of)(const PooledStrata&, Measure);

    double In(const PooledStrata& pooled) const { return of(pooled, measure); }
};

// Every pooled value in the row's order: k and the Cochran-Mantel-Haenszel
// test, the values of each measure in turn, then Breslow-Day.
std::span<const PooledValue> PooledValues();

// The pooled value of a column's name; nothing for another name.
const PooledValue* FindPooledValue(std::string_view name);

// The name of a pooled value; a value of all measures is found without a measure.
const std::string& PooledName(PooledQuantity quantity, Measure measure = Measure::RiskDifference);

}  // namespace brokval::pooling
