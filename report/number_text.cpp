#include "report/number_text.h"

#include <charconv>
#include <cmath>

namespace brokval {

void AppendShortestNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NA";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Inf" : "-Inf";
    } else {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
}

}  // namespace brokval
