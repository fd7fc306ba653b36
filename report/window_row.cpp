#include "report/window_row.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "calc/fixed_point.h"
#include "calc/interval_statistics.h"
#include "calc/result_texts.h"

namespace brokval {

namespace {

void AppendInteger(std::string& out, std::int32_t value) {
    char buffer[16];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void AppendHex(std::string& out, double value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(bits >> shift) & 0xF];
}

void AppendNumbers(std::string& out, double centre, const DisplayedInterval& interval) {
    for (double value : {centre, interval.halfWidth, interval.lower, interval.upper}) {
        out += '\t';
        AppendFixed(out, value, 0, 6);
    }
}

}  // namespace

std::string WindowRowHeader(RowFormat format) {
    std::string header = kCountHeader;
    switch (format) {
        case RowFormat::Numbers:
            header += "\tp1\thalfWidth1\tlower1\tupper1\tp2\thalfWidth2\tlower2\tupper2"
                      "\tdiff\thalfWidthDiff\tlowerDiff\tupperDiff\td";
            break;
        case RowFormat::Labels:
            header += "\tLabel7\tLabel9\tLabel10\tLabel12\tLabel14\tLabel15\tLabel17\tLabel19\tLabel20\tLabel22";
            break;
        case RowFormat::Hex:
            header += "\tp1\tp2\tse1\tse2\tdiff\tsd\td\tpPooled\tseDiff"
                      "\thalfWidth1\tlower1\tupper1\thalfWidth2\tlower2\tupper2\thalfWidthDiff\tlowerDiff\tupperDiff";
            break;
    }
    return header + '\n';
}

bool AppendCompletedCounts(std::string& out, const CountCompletion& completion) {
    const CountTable& t = completion.table;
    for (std::int32_t count : {t.X11, t.X12, t.X21, t.X22, t.Xp1, t.Xp2}) {
        AppendInteger(out, count);
        out += '\t';
    }
    if (completion.dataEntryError) {
        out += kDataEntryErrorText;
        out += '\n';
        return false;
    }
    out.pop_back();  // the tab after the last count comes with the first result
    return true;
}

void AppendWindowRow(std::string& out, const CountFieldTexts& fields, RowFormat format,
                    const SqrtDomainReport& report) {
    const CountCompletion completion = CompleteCountTable(fields);
    if (!AppendCompletedCounts(out, completion)) return;
    const CountTable& t = completion.table;

    const IntervalStatistics s = ComputeIntervalStatistics(t, report);
    const DisplayedInterval group1 = Group1Interval(s);
    const DisplayedInterval group2 = Group2Interval(s);
    const DisplayedInterval difference = DifferenceInterval(s);

    switch (format) {
        case RowFormat::Numbers:
            AppendNumbers(out, s.p1, group1);
            AppendNumbers(out, s.p2, group2);
            AppendNumbers(out, s.diff, difference);
            out += '\t';
            AppendFixed(out, s.d, 0, 3);
            break;
        case RowFormat::Labels: {
            const ResultTexts texts = FormatResultTexts(s);
            for (ResultLabel label : kResultLabelsByName) {
                out += '\t';
                out += texts[label];
            }
            break;
        }
        case RowFormat::Hex:
            for (double value : {s.p1, s.p2, s.se1, s.se2, s.diff, s.sd, s.d, s.pPooled, s.seDiff,
                                 group1.halfWidth, group1.lower, group1.upper, group2.halfWidth, group2.lower,
                                 group2.upper, difference.halfWidth, difference.lower, difference.upper}) {
                out += '\t';
                AppendHex(out, value);
            }
            break;
    }
    out += '\n';
}

}  // namespace brokval
