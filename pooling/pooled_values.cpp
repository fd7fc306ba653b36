#include "pooling/pooled_values.h"

#include <stdexcept>
#include <vector>

namespace brokval::pooling {

namespace {

// A quantity of the table: a value of all measures is named by `prefix`
// alone, a value per measure by prefix, the measure's stem and suffix.
struct Quantity {
    PooledQuantity quantity;
    bool perMeasure;
    std::string_view prefix;
    std::string_view suffix;
    std::string_view what;
    double (*of)(const PooledStrata&, Measure);
};

// In the row's order; the block of values per measure is repeated for each
// measure in turn.
constexpr Quantity kQuantities[] = {
    {PooledQuantity::Strata, false, "k", "", "strata with both groups observed",
     [](const PooledStrata& p, Measure) { return static_cast<double>(p.k); }},
    {PooledQuantity::Cmh, false, "cmh", "", "Cochran-Mantel-Haenszel statistic",
     [](const PooledStrata& p, Measure) { return p.cmh; }},
    {PooledQuantity::PCmh, false, "p_cmh", "", "p of the Cochran-Mantel-Haenszel test",
     [](const PooledStrata& p, Measure) { return p.pCmh; }},
    {PooledQuantity::PCmhCorrected, false, "p_cmh_cc", "",
     "p of the Cochran-Mantel-Haenszel test with the continuity correction",
     [](const PooledStrata& p, Measure) { return p.pCmhCorrected; }},
    {PooledQuantity::MantelHaenszel, true, "mh_", "", "Mantel-Haenszel estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).mantelHaenszel.value; }},
    {PooledQuantity::MantelHaenszelLo, true, "mh_", "_lo", "lower bound of the Mantel-Haenszel estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).mantelHaenszel.interval.lo; }},
    {PooledQuantity::MantelHaenszelHi, true, "mh_", "_hi", "upper bound of the Mantel-Haenszel estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).mantelHaenszel.interval.hi; }},
    {PooledQuantity::Q, true, "q_", "", "Cochran's Q of the inverse-variance model",
     [](const PooledStrata& p, Measure m) { return p.of(m).q; }},
    {PooledQuantity::PQ, true, "p_q_", "", "p of Cochran's Q",
     [](const PooledStrata& p, Measure m) { return p.of(m).pQ; }},
    {PooledQuantity::I2, true, "i2_", "", "I^2 in percent",
     [](const PooledStrata& p, Measure m) { return p.of(m).i2; }},
    {PooledQuantity::Tau2, true, "tau2_", "", "DerSimonian-Laird tau^2",
     [](const PooledStrata& p, Measure m) { return p.of(m).tau2; }},
    {PooledQuantity::RandomEffects, true, "dl_", "", "DerSimonian-Laird random-effects estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).randomEffects.value; }},
    {PooledQuantity::RandomEffectsLo, true, "dl_", "_lo", "lower bound of the random-effects estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).randomEffects.interval.lo; }},
    {PooledQuantity::RandomEffectsHi, true, "dl_", "_hi", "upper bound of the random-effects estimate",
     [](const PooledStrata& p, Measure m) { return p.of(m).randomEffects.interval.hi; }},
    {PooledQuantity::BreslowDay, false, "bd", "", "Breslow-Day statistic with Tarone's correction",
     [](const PooledStrata& p, Measure) { return p.bd; }},
    {PooledQuantity::PBreslowDay, false, "p_bd", "", "p of the Breslow-Day test",
     [](const PooledStrata& p, Measure) { return p.pBd; }},
};

PooledValue ValueOf(const Quantity& q, Measure measure) {
    if (!q.perMeasure) return {std::string(q.prefix), std::string(q.what), q.quantity, measure, q.of};
    const std::string_view stem = MeasureName(measure);
    return {std::string(q.prefix).append(stem).append(q.suffix),
            std::string(q.what).append(" (").append(stem).append(")"), q.quantity, measure, q.of};
}

std::vector<PooledValue> Expanded() {
    std::vector<PooledValue> values;
    const std::span<const Quantity> quantities(kQuantities);
    for (std::size_t i = 0; i < quantities.size();) {
        if (!quantities[i].perMeasure) {
            values.push_back(ValueOf(quantities[i++], Measure::RiskDifference));
            continue;
        }
        std::size_t end = i;
        while (end < quantities.size() && quantities[end].perMeasure) ++end;
        for (const Measure measure : kMeasures)
            for (std::size_t j = i; j < end; ++j) values.push_back(ValueOf(quantities[j], measure));
        i = end;
    }
    return values;
}

}  // namespace

std::span<const PooledValue> PooledValues() {
    static const std::vector<PooledValue> values = Expanded();
    return values;
}

const PooledValue* FindPooledValue(std::string_view name) {
    for (const PooledValue& value : PooledValues())
        if (value.name == name) return &value;
    return nullptr;
}

const std::string& PooledName(PooledQuantity quantity, Measure measure) {
    for (const PooledValue& value : PooledValues())
        if (value.quantity == quantity && value.measure == measure) return value.name;
    throw std::logic_error("a pooled quantity without a value");
}

}  // namespace brokval::pooling
