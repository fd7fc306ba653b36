#include "planning/size_ratio.h"

#include "input/decimal.h"

namespace brokval::planning {

std::optional<SizeRatio> SizeRatio::Parse(std::string_view text) {
    std::optional<input::Decimal> decimal = input::ReadDecimal(text);
    if (!decimal || decimal->negative || decimal->isZero()) return std::nullopt;
    const std::optional<double> value = input::FiniteDouble(text);
    if (!value || !(*value > 0)) return std::nullopt;  // beyond the doubles either way
    return SizeRatio(std::move(decimal->digits), decimal->exponent, *value);
}

std::optional<std::int64_t> SizeRatio::SecondGroupSize(std::int64_t n1, std::int64_t largest) const {
    // digits_ times n1, least significant digit first.
    std::string product;
    std::int64_t carry = 0;
    for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
        carry += (*digit - '0') * n1;
        product += static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry > 0; carry /= 10) product += static_cast<char>('0' + carry % 10);

    // The integer part is the product without its -exponent_ lowest digits;
    // ceil adds one when any of those is not 0.
    const std::int64_t length = static_cast<std::int64_t>(product.size());
    if (exponent_ > 0 && length + exponent_ > 19) return std::nullopt;
    std::int64_t dropped = exponent_ < 0 ? std::min(-exponent_, length) : 0;
    bool fraction = false;
    for (std::int64_t i = 0; i < dropped; ++i) fraction = fraction || product[i] != '0';
    std::int64_t whole = 0;
    for (std::int64_t i = length - 1; i >= dropped; --i) {
        whole = whole * 10 + (product[i] - '0');
        if (whole > largest) return std::nullopt;
    }
    for (std::int64_t i = 0; i < exponent_; ++i) {
        whole *= 10;
        if (whole > largest) return std::nullopt;
    }
    if (fraction) ++whole;
    if (whole > largest) return std::nullopt;
    return whole;
}

}  // namespace brokval::planning
