#include "log/result_block.h"

#include <charconv>
#include <string_view>

namespace brokval {

std::string FormatLogCount(std::int64_t value) {
    constexpr std::size_t kWidth = 7;
    char digits[24];
    // to_chars writes plain ASCII digits and "-", whatever the locale.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;  // 24 characters hold every 64-bit value
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    std::string field;
    if (text.size() < kWidth) field.assign(kWidth - text.size(), ' ');
    field += text;
    return field;
}

namespace {

std::string CountRow(std::string_view rowName, std::int32_t group1, std::int32_t group2) {
    const std::int64_t sum = std::int64_t{group1} + std::int64_t{group2};
    std::string line(rowName);
    line += FormatLogCount(group1);
    line += "  ";
    line += FormatLogCount(group2);
    line += "   ";
    line += FormatLogCount(sum);
    return line;
}

std::string Concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string line;
    line.reserve(a.size() + b.size() + c.size());
    line += a;
    line += b;
    line += c;
    return line;
}

}  // namespace

std::array<std::string, 10> ResultBlock(const CountTable& counts, const ResultBlockLabels& labels) {
    // The row names fill seven columns, so while each count fits in seven
    // characters the columns end under "Gruppe1", "Gruppe2" and "Ialt".
    return {
        std::string("       Gruppe1  Gruppe2      Ialt"),
        CountRow("Kat.1  ", counts.X11, counts.X12),
        CountRow("Kat.2  ", counts.X21, counts.X22),
        CountRow("Ialt   ", counts.Xp1, counts.Xp2),
        Concat("CI Gruppe1:", labels.Label7),
        Concat(" = ", labels.Label9, labels.Label10),
        Concat("CI Gruppe2:", labels.Label12),
        Concat(" = ", labels.Label14, labels.Label15),
        Concat("Forskel   :", labels.Label17),
        Concat(" = ", labels.Label19, labels.Label20),
    };
}

}  // namespace brokval
