// The reports of pairs, of pooled strata and of planning lines against the
// rows of the same input: every number is its column's value rounded.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "planning/planning_line.h"
#include "pooling/pooled_strata.h"
#include "report/paired_report.h"
#include "report/paired_rows.h"
#include "report/planning_report.h"
#include "report/planning_rows.h"
#include "report/pooled_report.h"
#include "report/pooled_row.h"
#include "report/wrapped_lines.h"
#include "report_reading.h"

namespace brokval {
namespace {

// A row of tab-separated values by the header's names.
std::map<std::string, double> ByName(const std::string& header, const std::string& row) {
    std::istringstream names(header), values(row);
    std::map<std::string, double> byName;
    for (std::string name, value; std::getline(names, name, '\t') && std::getline(values, value, '\t');) {
        while (!name.empty() && name.back() == '\n') name.pop_back();
        while (!value.empty() && value.back() == '\n') value.pop_back();
        byName[name] = value == "NA" ? NAN : std::strtod(value.c_str(), nullptr);
    }
    return byName;
}

void ExpectWithinWidth(const std::string& block) {
    for (const std::string& line : Lines(block)) EXPECT_LE(CodePoints(line), kReportWidth) << line;
}

TEST(PairedReportTest, EveryNumberIsItsColumnRounded) {
    struct Shown {
        const char* group;
        const char* name;
        std::vector<const char*> columns;
    };
    const std::vector<Shown> shown = {
        {"Difference p1 - p2", "Wald", {"wald_lo", "wald_hi"}},
        {"Difference p1 - p2", "Tango score", {"tango_lo", "tango_hi"}},
        {"Difference p1 - p2", "Newcombe square-and-add", {"newcombe_lo", "newcombe_hi"}},
        {"Difference p1 - p2", "Bonett-Price", {"bp_lo", "bp_hi"}},
        {"Difference p1 - p2", "Agresti-Min", {"am_lo", "am_hi"}},
        {"Ratio p1/p2", "Bonett-Price hybrid Wilson", {"rr_lo", "rr_hi"}},
        {"Conditional odds ratio n12/n21", "Conditional, Clopper-Pearson", {"or_c_exact_lo", "or_c_exact_hi"}},
        {"Conditional odds ratio n12/n21", "Conditional, mid-p", {"or_c_midp_lo", "or_c_midp_hi"}},
        {"Tests", "McNemar", {"p_mcnemar"}},
        {"Tests", "McNemar, continuity corrected", {"p_mcnemar_cc"}},
        {"Tests", "McNemar exact", {"p_mcnemar_exact"}},
        {"Tests", "McNemar mid-p", {"p_mcnemar_midp"}},
    };
    const std::array<std::string_view, 4> tables[] = {
        {"59", "6", "16", "80"}, {"0", "3", "0", "5"}, {"4", "0", "0", "2"}, {"1200", "310", "290", "4000"}};
    for (const auto& fields : tables) {
        for (const int digits : {3, 6}) {
            SCOPED_TRACE(std::string(fields[0]) + "," + std::string(fields[1]) + " at " + std::to_string(digits));
            const PairedRowFormat format;
            std::string row, block;
            AppendPairedRow(row, fields, format);
            const std::map<std::string, double> values = ByName(PairedHeader(format), row);
            EXPECT_EQ(AppendPairedReport(block, "line 1", fields, format, digits), "");
            ExpectWithinWidth(block);
            const ParsedBlock parsed = Parse(block);
            EXPECT_TRUE(RoundedFrom(parsed.estimates.at("Difference p1 - p2"), values.at("diff"), digits));
            EXPECT_TRUE(RoundedFrom(parsed.estimates.at("Ratio p1/p2"), values.at("rr"), digits));
            EXPECT_TRUE(RoundedFrom(parsed.estimates.at("Conditional odds ratio n12/n21"), values.at("or_c"), digits));
            for (const Shown& s : shown) {
                const std::vector<std::string> numbers = Numbers(parsed.methods.at(s.group).at(s.name));
                ASSERT_EQ(numbers.size(), s.columns.size()) << s.name;
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    const std::string column = s.columns[i];
                    if (column.rfind("p_", 0) == 0)
                        EXPECT_TRUE(PValueFrom(numbers[i], values.at(column))) << column;
                    else
                        EXPECT_TRUE(RoundedFrom(numbers[i], values.at(column), digits)) << column;
                }
            }
        }
    }
    std::string block;
    EXPECT_EQ(AppendPairedReport(block, "line 7", {"1", "x", "2", "3"}, PairedRowFormat{}, 4), "n12 is not a count: 'x'");
    EXPECT_NE(block.find("No statistics: n12 is not a count: 'x'."), std::string::npos) << block;
}

TEST(PooledReportTest, EveryNumberIsItsColumnRounded) {
    const std::vector<stats::TwoGroups> strata{{0, 6, 0, 5}, {3, 6, 0, 6}, {6, 6, 2, 6}, {5, 6, 6, 6}, {2, 2, 5, 5},
                                               {12, 67, 16, 141}, {1, 4, 0, 0}};
    const pooling::PooledStrata pooled = pooling::PoolStrata(strata, stats::MakeConfidenceLevel(0.9L));
    std::string row;
    AppendPooledRow(row, pooled);
    const std::map<std::string, double> values = ByName(PooledHeader(), row);
    std::vector<PlotTable> named;
    for (std::size_t i = 0; i < strata.size(); ++i) named.push_back({"stratum " + std::to_string(i + 1), strata[i]});
    for (const int digits : {4, 7}) {
        std::string block;
        AppendPooledReport(block, named, pooled, 0.9, digits);
        ExpectWithinWidth(block);
        const ParsedBlock parsed = Parse(block);
        const std::string text = Unwrapped(block);
        for (const char* measure : {"rd", "rr", "or"}) {
            const std::string group = std::string(measure) == "rd"   ? "Risk difference p1 - p2"
                                      : std::string(measure) == "rr" ? "Risk ratio p1/p2"
                                                                     : "Odds ratio";
            const std::string m(measure);
            const std::pair<const char*, std::vector<std::string>> lines[] = {
                {"Mantel-Haenszel", {"mh_" + m, "mh_" + m + "_lo", "mh_" + m + "_hi"}},
                {"DerSimonian-Laird random effects", {"dl_" + m, "dl_" + m + "_lo", "dl_" + m + "_hi"}},
            };
            for (const auto& [name, columns] : lines) {
                const std::vector<std::string> numbers = Numbers(parsed.methods.at(group).at(name));
                ASSERT_EQ(numbers.size(), 3u) << group << " " << name;
                for (std::size_t i = 0; i < 3; ++i)
                    EXPECT_TRUE(RoundedFrom(numbers[i], values.at(columns[i]), digits)) << columns[i];
            }
            // "Heterogeneity: Q = a (df k), p = b; I² = c%; τ² = d." after the group's heading.
            const std::size_t at = text.find("Heterogeneity: Q = ", text.find(group + "\n"));
            ASSERT_NE(at, std::string::npos);
            std::istringstream words(text.substr(at + 19));
            std::string q, df, k, p, equals, pValue, i2Name, i2Equals, i2, tauName, tauEquals, tau;
            words >> q >> df >> k >> p >> equals >> pValue >> i2Name >> i2Equals >> i2 >> tauName >> tauEquals >> tau;
            EXPECT_TRUE(RoundedFrom(q, values.at("q_" + m), digits));
            EXPECT_TRUE(PValueFrom(pValue.substr(0, pValue.size() - 1), values.at("p_q_" + m)));
            EXPECT_TRUE(RoundedFrom(i2.substr(0, i2.size() - 2), values.at("i2_" + m), digits)) << i2;
            EXPECT_TRUE(RoundedFrom(tau.substr(0, tau.size() - 1), values.at("tau2_" + m), digits)) << tau;
        }
        const std::vector<std::string> cmh = Numbers(parsed.methods.at("Tests").at("Cochran-Mantel-Haenszel"));
        ASSERT_EQ(cmh.size(), 2u);
        EXPECT_TRUE(RoundedFrom(cmh[0], values.at("cmh"), digits));
        EXPECT_TRUE(PValueFrom(cmh[1], values.at("p_cmh")));
        const std::vector<std::string> bd = Numbers(parsed.methods.at("Tests").at("Breslow-Day, Tarone's correction"));
        ASSERT_EQ(bd.size(), 2u);
        EXPECT_TRUE(RoundedFrom(bd[0], values.at("bd"), digits));
        EXPECT_TRUE(PValueFrom(bd[1], values.at("p_bd")));
        EXPECT_NE(block.find("Pooled over 6 strata (90% confidence intervals)\n"), std::string::npos) << block;
        EXPECT_NE(block.find("  stratum 7: group 1 1/4 (25.00"), std::string::npos) << block;
        EXPECT_NE(text.find("group 2 0/0 (NA); left out: a group without observations\n"), std::string::npos) << block;
    }
}

TEST(PlanningReportTest, EachMethodsSentenceHoldsItsRowsValues) {
    for (const char* text : {"0.3,0.2,0.8", "0.5,0.75,0.9,2", "0.4,0.4,0.8"}) {
        const planning::SampleSizeLine line = planning::ReadSampleSizeLine(text);
        for (const planning::PlanningMethod* method : planning::AllPlanningMethods()) {
            SCOPED_TRACE(std::string(text) + " " + std::string(method->name));
            PlanningFormat format;
            format.methods = {method};
            format.digits = 5;
            std::string row, block, message;
            AppendSampleSizeRow(row, line, format, message);
            AppendSampleSizeReport(block, line, format, message);
            ExpectWithinWidth(block);
            const std::map<std::string, double> values = ByName(SampleSizeHeader(format), row);
            // The heading and the method's sentence, joined.
            const std::string sentence = Lines(Unwrapped(block)).at(0);
            const std::string name(method->name);
            if (std::isnan(values.at("n1_" + name))) {
                EXPECT_NE(sentence.find(": No sample size "), std::string::npos) << sentence;
                continue;
            }
            const double n1 = values.at("n1_" + name), n2 = values.at("n2_" + name);
            const std::string sizes = n1 == n2 ? std::to_string(static_cast<long>(n1)) + " per group"
                                               : "n1 = " + std::to_string(static_cast<long>(n1)) + " and n2 = " +
                                                     std::to_string(static_cast<long>(n2));
            EXPECT_NE(sentence.find(": " + sizes + " "), std::string::npos) << sentence;
            const std::size_t power = sentence.rfind("power ");
            ASSERT_NE(power, std::string::npos);
            EXPECT_TRUE(RoundedFrom(sentence.substr(power + 6, sentence.size() - power - 7), values.at("power_" + name),
                                    5))
                << sentence;
        }
    }
}

}  // namespace
}  // namespace brokval
