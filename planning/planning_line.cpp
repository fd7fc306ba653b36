#include "planning/planning_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace brokval::planning {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kSkipped = "; line skipped";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The fields of a line that holds any, or nothing for a blank or comment line.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') return std::nullopt;
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(Trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::string Quoted(std::string_view name, std::string_view problem, std::string_view text) {
    std::string message(name);
    message += ' ';
    message += problem;
    message += ": '";
    message += text;
    message += '\'';
    message += kSkipped;
    return message;
}

std::string FieldCountMessage(std::string_view expected, std::size_t found) {
    return "expected " + std::string(expected) + ", found " + std::to_string(found) + std::string(kSkipped);
}

// A finite decimal number, or the message why the field holds none.
std::optional<double> ReadNumber(std::string_view name, std::string_view text, std::string& message) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        message = Quoted(name, "is not a number", text);
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadProportion(std::string_view name, std::string_view text, std::string& message) {
    const std::optional<double> value = ReadNumber(name, text, message);
    if (value && !(*value >= 0 && *value <= 1)) {
        message = Quoted(name, "is outside [0, 1]", text);
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadTargetPower(std::string_view text, std::string& message) {
    const std::optional<double> value = ReadNumber("power", text, message);
    if (value && !(*value > 0 && *value < 1)) {
        message = Quoted("power", "is outside (0, 1)", text);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> ReadGroupSize(std::string_view name, std::string_view text, std::string& message) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || value < 1 ||
        value > kLargestGroupSize) {
        message = Quoted(name, "is not a whole number from 1 to 2147483647", text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

SampleSizeLine ReadSampleSizeLine(std::string_view line) {
    SampleSizeLine result;
    const std::optional<std::vector<std::string_view>> fields = SplitFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const std::vector<std::string_view>& f = *fields;
    if (f.size() != 3 && f.size() != 4) {
        result.message = FieldCountMessage("3 or 4 comma-separated fields p1,p2,power[,ratio]", f.size());
        return result;
    }
    const std::optional<double> p1 = ReadProportion("p1", f[0], result.message);
    if (!p1) return result;
    const std::optional<double> p2 = ReadProportion("p2", f[1], result.message);
    if (!p2) return result;
    const std::optional<double> power = ReadTargetPower(f[2], result.message);
    if (!power) return result;
    std::optional<SizeRatio> ratio = SizeRatio();
    if (f.size() == 4) {
        ratio = SizeRatio::Parse(f[3]);
        if (!ratio) {
            result.message = Quoted("ratio", "is not a positive number", f[3]);
            return result;
        }
    }
    result.status = LineStatus::Read;
    result.p = {*p1, *p2};
    result.power = *power;
    result.ratio = *ratio;
    result.texts = {f[0], f[1], f[2], f.size() == 4 ? f[3] : std::string_view("1")};
    return result;
}

PowerLine ReadPowerLine(std::string_view line) {
    PowerLine result;
    const std::optional<std::vector<std::string_view>> fields = SplitFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const std::vector<std::string_view>& f = *fields;
    if (f.size() != 4) {
        result.message = FieldCountMessage("4 comma-separated fields p1,p2,n1,n2", f.size());
        return result;
    }
    const std::optional<double> p1 = ReadProportion("p1", f[0], result.message);
    if (!p1) return result;
    const std::optional<double> p2 = ReadProportion("p2", f[1], result.message);
    if (!p2) return result;
    const std::optional<std::int64_t> n1 = ReadGroupSize("n1", f[2], result.message);
    if (!n1) return result;
    const std::optional<std::int64_t> n2 = ReadGroupSize("n2", f[3], result.message);
    if (!n2) return result;
    result.status = LineStatus::Read;
    result.p = {*p1, *p2};
    result.n = {*n1, *n2};
    result.texts = {f[0], f[1], f[2], f[3]};
    return result;
}

namespace {

// The two discordant probabilities of a paired line, which share the pairs.
std::optional<DiscordantProbabilities> ReadDiscordant(std::string_view p12Text, std::string_view p21Text,
                                                      std::string& message) {
    const std::optional<double> p12 = ReadProportion("p12", p12Text, message);
    if (!p12) return std::nullopt;
    const std::optional<double> p21 = ReadProportion("p21", p21Text, message);
    if (!p21) return std::nullopt;
    // A decimal sum of exactly 1 may round to a double just above it.
    if (static_cast<long double>(*p12) + *p21 > 1 + 0x1p-52L) {
        message = "p12 + p21 is above 1: '" + std::string(p12Text) + "' + '" + std::string(p21Text) + "'" +
                  std::string(kSkipped);
        return std::nullopt;
    }
    return DiscordantProbabilities{*p12, *p21};
}

}  // namespace

PairedSampleSizeLine ReadPairedSampleSizeLine(std::string_view line) {
    PairedSampleSizeLine result;
    const std::optional<std::vector<std::string_view>> fields = SplitFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const std::vector<std::string_view>& f = *fields;
    if (f.size() != 3) {
        result.message = FieldCountMessage("3 comma-separated fields p12,p21,power", f.size());
        return result;
    }
    const std::optional<DiscordantProbabilities> p = ReadDiscordant(f[0], f[1], result.message);
    if (!p) return result;
    const std::optional<double> power = ReadTargetPower(f[2], result.message);
    if (!power) return result;
    result.status = LineStatus::Read;
    result.p = *p;
    result.power = *power;
    result.texts = {f[0], f[1], f[2]};
    return result;
}

PairedPowerLine ReadPairedPowerLine(std::string_view line) {
    PairedPowerLine result;
    const std::optional<std::vector<std::string_view>> fields = SplitFields(line);
    if (!fields) return result;
    result.status = LineStatus::Invalid;
    const std::vector<std::string_view>& f = *fields;
    if (f.size() != 3) {
        result.message = FieldCountMessage("3 comma-separated fields p12,p21,n", f.size());
        return result;
    }
    const std::optional<DiscordantProbabilities> p = ReadDiscordant(f[0], f[1], result.message);
    if (!p) return result;
    const std::optional<std::int64_t> pairs = ReadGroupSize("n", f[2], result.message);
    if (!pairs) return result;
    result.status = LineStatus::Read;
    result.p = *p;
    result.pairs = *pairs;
    result.texts = {f[0], f[1], f[2]};
    return result;
}

}  // namespace brokval::planning
