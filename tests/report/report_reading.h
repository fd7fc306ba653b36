#pragma once

// Reading a report back as a person would, for the tests: its lines, its
// groups of method lines, and whether a text is a value rounded for reading.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace brokval {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The block with each sentence's wrapped lines joined again.
inline std::string Unwrapped(const std::string& block) {
    std::string joined;
    for (std::size_t at = 0; at < block.size(); ++at) {
        if (block[at] == '\n' && block.compare(at + 1, 2, "  ") == 0 && block.compare(at + 1, 4, "    ") != 0 &&
            block.compare(at + 1, 4, "  * ") != 0) {
            joined += ' ';
            at += 2;
            continue;
        }
        joined += block[at];
    }
    return joined;
}

// The block as the test reads it: per group heading, its estimate text and
// its method lines' texts by the method's name.
struct ParsedBlock {
    std::map<std::string, std::string> estimates;
    std::map<std::string, std::map<std::string, std::string>> methods;
    std::map<std::string, bool> marked;
};

inline ParsedBlock Parse(const std::string& block) {
    ParsedBlock parsed;
    std::string group;
    for (const std::string& line : Lines(block)) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            const std::size_t colon = line.rfind(": ");
            group = colon == std::string::npos ? line : line.substr(0, colon);
            if (colon != std::string::npos) parsed.estimates[group] = line.substr(colon + 2);
            continue;
        }
        const bool marked = line.rfind("  * ", 0) == 0;
        if (!marked && line.rfind("    ", 0) != 0) continue;  // a sentence
        const std::string rest = line.substr(4);
        const std::size_t gap = rest.find("  ");
        if (gap == std::string::npos) continue;
        const std::string name = rest.substr(0, gap);
        if (name.empty()) continue;  // the table's own heading
        const std::size_t values = rest.find_first_not_of(' ', gap);
        parsed.methods[group][name] = rest.substr(values);
        parsed.marked[group + "/" + name] = marked;
    }
    return parsed;
}

// Whether `text` is `value` rounded to `digits` significant digits: as many
// digits, and within half a unit of the last of them.
inline ::testing::AssertionResult RoundedFrom(const std::string& text, double value, int digits) {
    if (std::isnan(value)) {
        if (text == "NA") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "'" << text << "' for NA";
    }
    if (std::isinf(value)) {
        if (text == (value > 0 ? "∞" : "-∞")) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "'" << text << "' for " << value;
    }
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return ::testing::AssertionFailure() << "'" << text << "' is no number";
    if (value == 0) return read == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << text;
    int significant = 0;
    bool leading = true;
    for (const char* c = text.c_str(); c != end && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9') continue;
        if (leading && *c == '0') continue;
        leading = false;
        ++significant;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(read))) - digits + 1);
    if (significant != digits && !(significant < digits && std::fabs(read) >= std::pow(10.0, digits - 1)))
        return ::testing::AssertionFailure() << "'" << text << "' has " << significant << " digits, not " << digits;
    if (std::fabs(read - value) > unit * 0.5000001)
        return ::testing::AssertionFailure() << "'" << text << "' is not " << value << " rounded";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PValueFrom(const std::string& text, double p) {
    if (std::isnan(p)) return text == "NA" ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << text;
    if (p < 0.001) return text == "< 0.001" ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << text;
    if (text.size() == 5 && std::fabs(std::strtod(text.c_str(), nullptr) - p) <= 0.0005000001)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << text << "' is not p " << p << " to three decimals";
}

// The numbers of a method's text, in order: "a; b to c", "z = a, p = b".
inline std::vector<std::string> Numbers(const std::string& text) {
    std::vector<std::string> numbers;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        while (!word.empty() && (word.back() == ';' || word.back() == ',')) word.pop_back();
        if (word == "to" || word == "=" || word == "p" || word.empty()) continue;
        if (word == "<") {
            words >> word;
            word = "< " + word;
        }
        if (std::isalpha(static_cast<unsigned char>(word[0])) && word != "NA") continue;  // a statistic's name
        numbers.push_back(word);
    }
    return numbers;
}

}  // namespace brokval
