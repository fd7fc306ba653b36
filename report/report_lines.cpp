#include "report/report_lines.h"

#include <cstdio>

#include "report/reading_number.h"
#include "report/wrapped_lines.h"

namespace brokval {

namespace {

constexpr std::size_t kNameWidth = 36;

}  // namespace

std::string LevelPercent(double level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g%%", level * 100);
    return text;
}

std::string IntervalText(double lo, double hi, int digits) {
    return ReadingNumber(lo, digits) + " to " + ReadingNumber(hi, digits);
}

void AppendMethodLine(std::string& out, std::string_view name, bool recommended, std::string_view values) {
    std::string line = recommended ? "  * " : "    ";
    line += Padded(name, kNameWidth);
    line += ' ';
    line += values;
    if (CodePoints(line) <= kReportWidth) {
        out += line;
        out += '\n';
        return;
    }
    AppendWrapped(out, std::string(recommended ? "* " : "") + std::string(name) + ": " + std::string(values),
                  recommended ? 2 : 4, 8);
}

void AppendHeading(std::string& out, std::string_view heading) { AppendWrapped(out, heading, 0, 2); }

void AppendSentence(std::string& out, std::string_view sentence) { AppendWrapped(out, sentence, 2, 2); }

}  // namespace brokval
