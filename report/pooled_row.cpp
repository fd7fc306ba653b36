#include "report/pooled_row.h"

#include <vector>

#include "report/number_text.h"

namespace brokval {

namespace {

struct NamedValue {
    std::string name;
    double value;
};

std::vector<NamedValue> PooledValues(const pooling::PooledStrata& p) {
    std::vector<NamedValue> values{{"k", static_cast<double>(p.k)},
                                   {"cmh", p.cmh},
                                   {"p_cmh", p.pCmh},
                                   {"p_cmh_cc", p.pCmhCorrected}};
    for (const pooling::Measure measure : pooling::kMeasures) {
        const std::string m(pooling::MeasureName(measure));
        const pooling::MeasurePooling& pooled = p.of(measure);
        values.insert(values.end(), {{"mh_" + m, pooled.mantelHaenszel.value},
                                     {"mh_" + m + "_lo", pooled.mantelHaenszel.interval.lo},
                                     {"mh_" + m + "_hi", pooled.mantelHaenszel.interval.hi},
                                     {"q_" + m, pooled.q},
                                     {"p_q_" + m, pooled.pQ},
                                     {"i2_" + m, pooled.i2},
                                     {"tau2_" + m, pooled.tau2},
                                     {"dl_" + m, pooled.randomEffects.value},
                                     {"dl_" + m + "_lo", pooled.randomEffects.interval.lo},
                                     {"dl_" + m + "_hi", pooled.randomEffects.interval.hi}});
    }
    values.insert(values.end(), {{"bd", p.bd}, {"p_bd", p.pBd}});
    return values;
}

}  // namespace

std::string PooledHeader() {
    std::string header;
    for (const NamedValue& v : PooledValues({})) header += v.name + '\t';
    header.back() = '\n';
    return header;
}

void AppendPooledRow(std::string& out, const pooling::PooledStrata& pooled) {
    for (const NamedValue& v : PooledValues(pooled)) {
        AppendShortestNumber(out, v.value);
        out += '\t';
    }
    out.back() = '\n';
}

}  // namespace brokval
