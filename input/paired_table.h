#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stats/paired_table.h"

namespace brokval::input {

// A table of pairs as a statistician types it (--paired): four count fields
// n11,n12,n21,n22 by the rules of a count field (input/count_field.h); no
// count is derived, so a missing one is a problem like one that is not a count.
struct PairedTableRead {
    std::array<std::optional<std::int32_t>, 4> counts{};  // nothing where missing or not a count
    std::optional<stats::PairedTable> table;              // all four read
    std::string problem;  // the first field that is missing or not a count; empty when read
};

PairedTableRead ReadPairedTable(const std::array<std::string_view, 4>& fields);

}  // namespace brokval::input
