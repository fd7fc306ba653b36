// Every method of the paired statistics table on any table of pairs at any
// level and side: each value NA or inside its range, no interval upside
// down, the estimates inside the intervals built around them, the mid-p
// interval of the conditional odds ratio inside the exact one and the mid-p
// no larger than the exact p.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/fpu_environment.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "input/level.h"
#include "stats/paired_columns.h"

namespace {

using namespace brokval;
using Columns = stats::PairedColumns;

constexpr std::int64_t kCountLimit = 2147483647;

// A count of 0 to 2^31 - 1, small ones as likely as large ones.
std::int64_t TakeCount(const std::uint8_t*& data, std::size_t& size) {
    const auto raw = fuzz::Take<std::uint32_t>(data, size);
    const std::int64_t span = (raw & 1) ? 64 : kCountLimit + 1;
    return static_cast<std::int64_t>(raw >> 1) % span;
}

// Any level the level reader takes, from next to 0 to an alpha of the
// smallest normal double.
stats::ConfidenceLevel TakeLevel(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto level = input::ReadConfidenceLevel(text);
    return level ? *level : stats::MakeConfidenceLevel(0.95L);
}

// lo <= value <= hi where all three are numbers.
bool Inside(double lo, double value, double hi) {
    return std::isnan(lo) || std::isnan(value) || std::isnan(hi) || (lo <= value && value <= hi);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stats::PairedTable t;
    t.n11 = TakeCount(data, size);
    t.n12 = TakeCount(data, size);
    t.n21 = TakeCount(data, size);
    t.n22 = TakeCount(data, size);
    const auto side = static_cast<stats::Alternative>(fuzz::Take<std::uint8_t>(data, size) % 3);
    const stats::MethodSettings settings(TakeLevel(data, size), side);

    Columns::Values row{};
    Columns::Compute(t, settings, stats::PairedColumnSelection::All(), row);
    for (std::size_t i = 0; i < Columns::kColumnCount; ++i) {
        FUZZ_CHECK(std::isnan(row[i]) || Columns::kColumns[i].range().Holds(row[i]));
        if (Columns::kColumns[i].part() == stats::Part::Lower) FUZZ_CHECK(Inside(row[i], row[i], row[i + 1]));
    }
    const auto at = [&row](std::string_view name) { return row[*Columns::FindColumn(name)]; };
    for (std::string_view stem : {"wald", "tango", "newcombe"})
        FUZZ_CHECK(Inside(at(std::string(stem) + "_lo"), at("diff"), at(std::string(stem) + "_hi")));
    FUZZ_CHECK(Inside(at("rr_lo"), at("rr"), at("rr_hi")));
    FUZZ_CHECK(Inside(at("or_c_exact_lo"), at("or_c"), at("or_c_exact_hi")));
    // The mid-p interval shrinks to the median-unbiased estimate as the
    // level falls, not to n12/n21: at 0.018, 40,4,62,30 gives [0.0662,
    // 0.0677] around 0.0645. At the levels intervals are read at it holds it.
    if (settings.level.level >= 0.8) FUZZ_CHECK(Inside(at("or_c_midp_lo"), at("or_c"), at("or_c_midp_hi")));
    FUZZ_CHECK(Inside(at("or_c_exact_lo"), at("or_c_midp_lo"), at("or_c_midp_hi")));
    FUZZ_CHECK(Inside(at("or_c_midp_lo"), at("or_c_midp_hi"), at("or_c_exact_hi")));
    FUZZ_CHECK(std::isnan(at("p_mcnemar_exact")) || at("p_mcnemar_midp") <= at("p_mcnemar_exact"));
    return 0;
}
