#include "report/pooled_row.h"

#include "pooling/pooled_values.h"
#include "report/number_text.h"

namespace brokval {

std::string PooledHeader() {
    std::string header;
    for (const pooling::PooledValue& value : pooling::PooledValues()) header += value.name + '\t';
    header.back() = '\n';
    return header;
}

void AppendPooledRow(std::string& out, const pooling::PooledStrata& pooled) {
    for (const pooling::PooledValue& value : pooling::PooledValues()) {
        AppendShortestNumber(out, value.In(pooled));
        out += '\t';
    }
    out.back() = '\n';
}

}  // namespace brokval
