#pragma once

#include <string>
#include <vector>

namespace brokval::stats {

// Names joined as a sentence lists them: "a", "a and b", "a, b and c".
template <typename Name>
std::string EnglishList(const std::vector<Name>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace brokval::stats
