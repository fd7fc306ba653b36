// Every method of the statistics table on any valid table at any level: each
// value NA or inside the range its description gives, no interval upside
// down, NA exactly where the method lacks the groups it needs, and the row
// of all columns made of the methods' own results.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/fpu_environment.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "input/level.h"
#include "stats/columns.h"

namespace {

using namespace brokval;

constexpr std::int64_t kCountLimit = 2147483647;

// A count of 0 to 2^31 - 1, small ones as likely as large ones.
std::int64_t TakeCount(const std::uint8_t*& data, std::size_t& size, std::int64_t limit) {
    const auto raw = fuzz::Take<std::uint32_t>(data, size);
    const std::int64_t span = (raw & 1) ? 64 : limit + 1;  // low bit: a small table
    return static_cast<std::int64_t>(raw >> 1) % std::min(span, limit + 1);
}

// A level from the rest of the input, read as the command line reads it;
// the default level when the text is none.
stats::ConfidenceLevel TakeLevel(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto level = input::ReadConfidenceLevel(text);
    return level ? *level : stats::MakeConfidenceLevel(0.95L);
}

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stats::TwoGroups g;
    g.n1 = TakeCount(data, size, kCountLimit);
    g.x1 = TakeCount(data, size, g.n1);
    g.n2 = TakeCount(data, size, kCountLimit);
    g.x2 = TakeCount(data, size, g.n2);
    const stats::ConfidenceLevel level = TakeLevel(data, size);

    stats::ColumnValues row{};
    stats::ComputeColumns(g, level, stats::ColumnSelection::All(), row);
    for (std::size_t m = 0; m < stats::kMethodCount; ++m) {
        const stats::Method& method = stats::kMethods[m];
        const stats::MethodResult result = method.Evaluate(g, level);
        const std::size_t first = stats::FirstColumnOf(m);
        for (std::size_t c = 0; c < method.ColumnCount(); ++c) {
            const stats::Part part = method.columns[c].part;
            const double value = stats::ValueOf(result, part);
            FUZZ_CHECK(Same(value, row[first + c]));
            if (!method.Observed(g)) FUZZ_CHECK(std::isnan(value));
            FUZZ_CHECK(std::isnan(value) || method.RangeOf(part).Holds(value));
        }
        const stats::Bounds& bounds = result.interval;
        FUZZ_CHECK(std::isnan(bounds.lo) || std::isnan(bounds.hi) || bounds.lo <= bounds.hi);
    }
    return 0;
}
