// Any table that passes completion, through the window's calculation and
// through the batch path: both give the same texts; every text is short,
// reads back to its value within half a unit of its last decimal, and no
// interval has its lower bound above its upper one unless a bound is NaN.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "calc/count_completion.h"
#include "calc/count_text.h"
#include "calc/fpu_environment.h"
#include "calc/interval_statistics.h"
#include "calc/result_texts.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace brokval;

// The first number inside a text such as "[ -0.032209," or "0.496020]"; NaN
// for the texts of infinities and NaNs.
double NumberIn(std::string_view text) {
    const std::size_t start = text.find_first_of("+-0123456789");
    FUZZ_CHECK(start != std::string_view::npos);
    const std::string number(text.substr(start, text.find_first_of(" ,]", start) - start));
    if (number.find("INF") != std::string::npos || number.find("NAN") != std::string::npos) return NAN;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    FUZZ_CHECK(end != number.c_str());
    return value;
}

// The text shows `value` rounded to `decimals`: within half a unit of the
// last place (and a little for the reading back), or both are not finite.
void CheckShows(std::string_view text, double value, int decimals) {
    const double shown = NumberIn(text);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(std::isnan(shown));
        return;
    }
    FUZZ_CHECK(std::fabs(shown - value) <= 0.5000001 * std::pow(10.0, -decimals));
}

void CheckInterval(const ResultTexts& texts, IntervalLabels labels, double centre, const DisplayedInterval& interval) {
    FUZZ_CHECK(texts[labels.centre].size() <= 24);
    FUZZ_CHECK(texts[labels.lower].size() <= 14);
    FUZZ_CHECK(texts[labels.upper].size() <= 12);
    CheckShows(texts[labels.centre], centre, 6);
    CheckShows(texts[labels.centre].substr(texts[labels.centre].find("+-") + 2), interval.halfWidth, 6);
    CheckShows(texts[labels.lower], interval.lower, 6);
    CheckShows(texts[labels.upper], interval.upper, 6);
    if (!std::isnan(interval.lower) && !std::isnan(interval.upper)) FUZZ_CHECK(interval.lower <= interval.upper);
    const double lowerShown = NumberIn(texts[labels.lower]);
    const double upperShown = NumberIn(texts[labels.upper]);
    if (!std::isnan(lowerShown) && !std::isnan(upperShown)) FUZZ_CHECK(lowerShown <= upperShown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseExtendedPrecisionArithmetic();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::string, 6> written;
    for (std::string& text : written) text = CountText(fuzz::Take<std::int32_t>(data, size));
    CountFieldTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = written[i];
    const CountCompletion completion = CompleteCountTable(texts);
    if (completion.dataEntryError) return 0;
    const CountTable& table = completion.table;

    int windowReports = 0;
    ResultTexts shown;
    const IntervalStatistics windowStats = CalculateAndShow(
        table, [&windowReports] { ++windowReports; },
        [&shown](ResultLabel label, const std::string& text) { shown[label] = text; });

    int batchReports = 0;
    const IntervalStatistics s = ComputeIntervalStatistics(table, [&batchReports] { ++batchReports; });
    const ResultTexts texts2 = FormatResultTexts(s);
    FUZZ_CHECK(windowReports == batchReports);
    FUZZ_CHECK(batchReports <= 4);  // at most one per square root
    FUZZ_CHECK(shown.text == texts2.text);
    FUZZ_CHECK(std::memcmp(&windowStats, &s, sizeof s) == 0);

    CheckInterval(texts2, kGroup1Labels, s.p1, Group1Interval(s));
    CheckInterval(texts2, kGroup2Labels, s.p2, Group2Interval(s));
    CheckInterval(texts2, kDifferenceLabels, s.diff, DifferenceInterval(s));
    const std::string& d = texts2[ResultLabel::Label22];
    FUZZ_CHECK(d.size() <= 16);
    CheckShows(d, s.d, 3);
    return 0;
}
