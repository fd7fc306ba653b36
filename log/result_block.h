#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "calc/count_table.h"

namespace brokval {

// The nine interval labels as they read at the moment of the transfer; they may
// be empty (nothing calculated yet, or reset) or left from an earlier calculation.
struct ResultBlockLabels {
    std::string Label7;   // group 1: proportion with half-width
    std::string Label9;   // group 1: lower bound
    std::string Label10;  // group 1: upper bound
    std::string Label12;  // group 2: proportion with half-width
    std::string Label14;  // group 2: lower bound
    std::string Label15;  // group 2: upper bound
    std::string Label17;  // difference with half-width
    std::string Label19;  // difference: lower bound
    std::string Label20;  // difference: upper bound
};

// A count as "%7d": right-aligned in at least seven characters, "-" before a
// negative value; a longer number is not cut.
std::string FormatLogCount(std::int64_t value);

// The ten lines that "Flyt resultat til log" appends: the count table with row
// sums, then the three intervals. Counts are taken as stored (missing ones are
// negative), so nothing here is checked or recomputed. The row sums are taken in
// 64 bits: two stored counts may add up to more than 32 bits hold.
std::array<std::string, 10> ResultBlock(const CountTable& counts, const ResultBlockLabels& labels);

}  // namespace brokval
