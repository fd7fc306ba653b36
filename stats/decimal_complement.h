#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brokval::stats {

// A decimal number strictly between 0 and 1 together with its complement,
// both as exact decimal texts, so that each can be rounded once to whatever
// precision is wanted: neither is formed from the other after rounding.
struct DecimalComplement {
    std::string value;       // the number, as digits with an exponent
    std::string complement;  // 1 - the number, exactly
};

// `text`: digits with at most one point and at least one digit, then an
// optional exponent (e or E, an optional sign, digits); no sign, blanks or
// other forms. Nothing when the text is not such a number or the number is
// not strictly between 0 and 1.
std::optional<DecimalComplement> ReadUnitDecimal(std::string_view text);

}  // namespace brokval::stats
