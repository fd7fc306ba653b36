// Any planning line through both readers: it is blank, read or skipped with
// a message; what is read lies in range, and the second group's size from
// the decimal ratio is the ceiling of ratio n1, rising with n1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "planning/planning_line.h"

namespace {

using namespace brokval::planning;

void CheckRatio(const SizeRatio& ratio) {
    const double value = ratio.value();
    FUZZ_CHECK(std::isfinite(value) && value > 0);
    std::int64_t previous = 0;
    for (const std::int64_t n1 : {std::int64_t{1}, std::int64_t{7}, std::int64_t{1000}, std::int64_t{65536},
                                  kLargestGroupSize}) {
        const std::optional<std::int64_t> n2 = ratio.SecondGroupSize(n1, kLargestGroupSize);
        const long double product = static_cast<long double>(value) * n1;
        if (!n2) {
            // beyond the largest group: the product is too, up to the rounding of value
            FUZZ_CHECK(product > kLargestGroupSize * (1 - 1e-15L));
            previous = kLargestGroupSize + 1;
            continue;
        }
        FUZZ_CHECK(previous <= kLargestGroupSize && *n2 >= previous && *n2 >= 1 && *n2 <= kLargestGroupSize);
        // ceil of the exact decimal: within one of ceil of the double's product
        FUZZ_CHECK(*n2 >= product * (1 - 1e-15L) && *n2 <= product * (1 + 1e-15L) + 1);
        previous = *n2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const SampleSizeLine sizes = ReadSampleSizeLine(line);
    FUZZ_CHECK((sizes.status == LineStatus::Invalid) == !sizes.message.empty());
    if (sizes.status == LineStatus::Invalid) FUZZ_CHECK(sizes.message.ends_with("; line skipped"));
    if (sizes.status == LineStatus::Read) {
        FUZZ_CHECK(sizes.p.p1 >= 0 && sizes.p.p1 <= 1 && sizes.p.p2 >= 0 && sizes.p.p2 <= 1);
        FUZZ_CHECK(sizes.power > 0 && sizes.power < 1);
        for (const std::string_view text : sizes.texts) FUZZ_CHECK(!text.empty());
        CheckRatio(sizes.ratio);
    }
    const PowerLine power = ReadPowerLine(line);
    FUZZ_CHECK((power.status == LineStatus::Invalid) == !power.message.empty());
    if (power.status == LineStatus::Read) {
        FUZZ_CHECK(power.p.p1 >= 0 && power.p.p1 <= 1 && power.p.p2 >= 0 && power.p.p2 <= 1);
        FUZZ_CHECK(power.n.n1 >= 1 && power.n.n1 <= kLargestGroupSize);
        FUZZ_CHECK(power.n.n2 >= 1 && power.n.n2 <= kLargestGroupSize);
    }
    FUZZ_CHECK((sizes.status == LineStatus::Blank) == (power.status == LineStatus::Blank));
    return 0;
}
