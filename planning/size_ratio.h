#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brokval::planning {

// The planned n2/n1, kept as the decimal it was written as, so that
// n2 = ceil(ratio n1) is exact: 1.1 times 10 is 11, not the 12 that binary
// 1.1 would give.
class SizeRatio {
public:
    SizeRatio() : SizeRatio("1", 0, 1.0) {}

    // A positive number as a decimal text ("0.5", "2", "1.5e1", read by
    // input/decimal.h) that reads as a finite double; nothing for anything else.
    static std::optional<SizeRatio> Parse(std::string_view text);

    double value() const { return value_; }

    // ceil(ratio n1) for n1 >= 1; nothing when it exceeds `largest`.
    std::optional<std::int64_t> SecondGroupSize(std::int64_t n1, std::int64_t largest) const;

private:
    SizeRatio(std::string digits, std::int64_t exponent, double value)
        : digits_(std::move(digits)), exponent_(exponent), value_(value) {}

    std::string digits_;     // the significant digits, without leading zeros
    std::int64_t exponent_;  // ratio = digits_ 10^exponent_
    double value_;
};

}  // namespace brokval::planning
