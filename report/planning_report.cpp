#include "report/planning_report.h"

#include <array>
#include <utility>

#include "planning/limit_message.h"
#include "planning/paired_sample_size.h"
#include "planning/sample_size.h"
#include "report/reading_number.h"
#include "report/report_lines.h"
#include "stats/hypothesis_text.h"

namespace brokval {

namespace {

using Phrase = std::pair<std::string_view, std::string_view>;

// How a sentence names where a value comes from.
constexpr std::array kMethodPhrases{
    Phrase{"normal", "by the normal approximation"},
    Phrase{"normal_cc", "by the normal approximation with Yates' correction"},
    Phrase{"arcsine", "by the arcsine approximation (Cohen's h)"},
    Phrase{"fisher", "for Fisher's exact test"},
    Phrase{"z_exact", "for the pooled z test, exactly"},
    Phrase{"wald", "by the Wald formula (Blackwelder)"},
    Phrase{"score", "by the score formula (Farrington-Manning)"},
    Phrase{"score_exact", "for the score test, exactly"},
    Phrase{"mcnemar", "by Connor's normal approximation"},
    Phrase{"mcnemar_exact", "for McNemar's exact test"},
    Phrase{"mcnemar_midp", "for the McNemar mid-p test"},
};

std::string Phrased(std::string_view method) {
    for (const auto& [name, phrase] : kMethodPhrases)
        if (name == method) return std::string(phrase);
    return "by " + std::string(method);
}

// "two-sided α = 0.05", "one-sided α = 0.025".
std::string TestWords(const planning::TestLevel& level) {
    return std::string(level.twoSided() ? "two-sided" : "one-sided") + " α = " +
           stats::ShortestDecimal(static_cast<double>(level.alpha));
}

// The hypotheses where they are not those of no difference, two-sided.
void AppendHypotheses(std::string& out, const planning::TestLevel& level) {
    for (const std::string& line : stats::HypothesisLines(level)) AppendSentence(out, line);
}

std::string Sizes(const planning::GroupSizes& n) {
    if (n.n1 == n.n2) return std::to_string(n.n1) + " per group";
    return "n1 = " + std::to_string(n.n1) + " and n2 = " + std::to_string(n.n2);
}

}  // namespace

void AppendSampleSizeReport(std::string& out, const planning::SampleSizeLine& line, const PlanningFormat& format,
                            std::string& message) {
    std::string heading = "To detect " + std::string(line.texts[0]) + " against " + std::string(line.texts[1]) +
                          " with power " + std::string(line.texts[2]) + " at " + TestWords(format.level);
    if (line.texts[3] != "1") heading += ", n2/n1 = " + std::string(line.texts[3]);
    AppendHeading(out, heading + ":");
    AppendHypotheses(out, format.level);
    std::vector<const planning::PlanningMethod*> atLimit;
    for (const planning::PlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        const planning::SampleSize found =
            planning::FindSampleSize(*method, line.p, line.power, line.ratio, format.level);
        std::string sentence;
        switch (found.outcome) {
            case planning::SampleSizeOutcome::Found:
                sentence = Sizes(found.sizes) + " " + Phrased(method->name) + ", which will have power " +
                           ReadingNumber(found.power, format.digits) + ".";
                break;
            case planning::SampleSizeOutcome::NoDifference:
                sentence = "No sample size " + Phrased(method->name) + ": the proportions lie in the null hypothesis.";
                break;
            case planning::SampleSizeOutcome::NotReached:
                sentence = "No sample size " + Phrased(method->name) +
                           ": no size up to 2147483647 a group reaches the power.";
                break;
            case planning::SampleSizeOutcome::BeyondLimit:
                sentence = "No sample size " + Phrased(method->name) + ": beyond the exact search's limit.";
                atLimit.push_back(method);
                break;
        }
        AppendSentence(out, sentence);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = atLimit.empty() ? std::string() : planning::SearchLimitMessage(atLimit);
}

void AppendPowerReport(std::string& out, const planning::PowerLine& line, const PlanningFormat& format,
                       std::string& message) {
    AppendHeading(out, "With " + Sizes(line.n) + ", the power to detect " + std::string(line.texts[0]) +
                           " against " + std::string(line.texts[1]) + " at " + TestWords(format.level) + ":");
    AppendHypotheses(out, format.level);
    std::vector<const planning::PlanningMethod*> atLimit;
    for (const planning::PlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        const double power = method->power(line.p, line.n, format.level);
        AppendSentence(out, ReadingNumber(power, format.digits) + " " + Phrased(method->name) + ".");
        if (BeyondPowerLimit(*method, line.n)) atLimit.push_back(method);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = atLimit.empty() ? std::string() : planning::PowerLimitMessage(atLimit);
}

void AppendPairedSampleSizeReport(std::string& out, const planning::PairedSampleSizeLine& line,
                                  const PairedPlanningFormat& format, std::string& message) {
    AppendHeading(out, "To detect discordant pairs of " + std::string(line.texts[0]) + " (first only) and " +
                           std::string(line.texts[1]) + " (second only) with power " + std::string(line.texts[2]) +
                           " at " + TestWords(format.level) + ":");
    std::vector<std::string_view> atLimit;
    for (const planning::PairedPlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        const planning::PairedSampleSize found =
            planning::FindPairedSampleSize(*method, line.p, line.power, format.level);
        std::string sentence;
        if (found.outcome == planning::SampleSizeOutcome::Found) {
            sentence = std::to_string(found.pairs) + " pairs " + Phrased(method->name) + ", which will have power " +
                       ReadingNumber(found.power, format.digits) + ".";
        } else {
            sentence = "No sample size " + Phrased(method->name) +
                       (found.outcome == planning::SampleSizeOutcome::BeyondLimit
                            ? ": beyond the exact search's limit."
                            : found.outcome == planning::SampleSizeOutcome::NoDifference
                                  ? ": the discordant cells are equally likely."
                                  : ": no number of pairs reaches the power.");
            if (found.outcome == planning::SampleSizeOutcome::BeyondLimit) atLimit.push_back(method->name);
        }
        AppendSentence(out, sentence);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = PairedSearchLimitMessage(atLimit);
}

void AppendPairedPowerReport(std::string& out, const planning::PairedPowerLine& line,
                             const PairedPlanningFormat& format, std::string& message) {
    AppendHeading(out, "With " + std::to_string(line.pairs) + " pairs, the power to detect discordant pairs of " +
                           std::string(line.texts[0]) + " (first only) and " + std::string(line.texts[1]) +
                           " (second only) at " + TestWords(format.level) + ":");
    std::vector<std::string_view> atLimit;
    for (const planning::PairedPlanningMethod* method : format.methods) {
        if (format.computing) format.computing(method->name);
        AppendSentence(out, ReadingNumber(method->power(line.p, line.pairs, format.level), format.digits) + " " +
                                Phrased(method->name) + ".");
        if (method->exact && line.pairs > planning::kExactPowerLargestPairs) atLimit.push_back(method->name);
    }
    out += '\n';
    if (format.computing) format.computing({});
    message = PairedPowerLimitMessage(atLimit);
}

}  // namespace brokval
