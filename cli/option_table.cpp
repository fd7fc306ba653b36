#include "cli/option_table.h"

#include <charconv>

#include "brokval/version.h"
#include "cli/batch_stream.h"
#include "cli/column_list.h"
#include "cli/help_text.h"
#include "cli/hypothesis_options.h"
#include "cli/method_list.h"
#include "input/level.h"
#include "input/quoted.h"
#include "report/listing.h"
#include "report/paired_rows.h"
#include "report/planning_rows.h"
#include "report/reading_number.h"
#include "stats/measure_methods.h"

namespace brokval {

namespace {

// A --columns list names the columns of the run's kind of table.
std::optional<UsageError> ReadColumns(std::string_view value, RunSettings& settings) {
    if (settings.paired) {
        PairedColumnListParse parse = ParsePairedColumnList(value);
        if (!parse.selection) return UsageError{parse.error};
        settings.pairedColumns = std::move(*parse.selection);
        return std::nullopt;
    }
    ColumnListParse parse = ParseColumnList(value);
    if (!parse.selection) return UsageError{parse.error};
    settings.columns = std::move(*parse.selection);
    return std::nullopt;
}

std::optional<UsageError> ReadLabel(std::string_view, RunSettings& settings) {
    settings.labelled = true;
    return std::nullopt;
}

// The names a header would give, for inputs without one.
std::optional<UsageError> ReadFields(std::string_view value, RunSettings& settings) {
    std::vector<std::string> names;
    if (const std::optional<std::string> problem = input::SplitFrameFields(value, ',', names))
        return UsageError{"--fields " + QuotedArgument(value) + ": " + *problem};
    input::FrameLayoutRead read =
        input::LayoutOfNames(names, ',', settings.paired ? input::FrameCounts::Pairs : input::FrameCounts::TwoGroups);
    if (!read.layout) return UsageError{"--fields " + QuotedArgument(value) + ": " + read.problem};
    settings.fields = std::move(*read.layout);
    return std::nullopt;
}

std::optional<UsageError> ReadPlot(std::string_view value, RunSettings& settings) {
    const std::optional<plot::FileFormat> format = plot::FileFormatOf(std::string(value));
    if (!format)
        return UsageError{"cannot tell the format of --plot " + QuotedArgument(value) +
                          ": name it .svg, .pdf or .png"};
    settings.plot = PlotRequest{};
    settings.plot->file = std::string(value);
    settings.plot->format = *format;
    return std::nullopt;
}

std::optional<UsageError> ReadLevel(std::string_view value, RunSettings& settings) {
    const auto level = input::ReadConfidenceLevel(value);
    if (!level) return UsageError{level.error().message};
    settings.methods.level = *level;
    return std::nullopt;
}

std::optional<UsageError> ReadAlpha(std::string_view value, RunSettings& settings) {
    const auto alpha = input::ReadSignificanceLevel(value);
    if (!alpha) return UsageError{alpha.error().message};
    settings.alpha = *alpha;
    return std::nullopt;
}

std::optional<UsageError> ReadAlternative(std::string_view value, RunSettings& settings) {
    const std::optional<stats::Alternative> alternative = stats::ParseAlternative(value);
    if (!alternative)
        return UsageError{"unknown alternative " + QuotedArgument(value) + ": two-sided, greater or less"};
    settings.methods.alternative = *alternative;
    return std::nullopt;
}

// Berger and Boos' gamma of the unconditional tests: a share of the level
// spent on the range of the nuisance parameter, so below one half.
std::optional<UsageError> ReadGamma(std::string_view value, RunSettings& settings) {
    const auto read = input::ReadSignificanceLevel(value);
    if (!read || *read >= 0.5L)
        return UsageError{"invalid gamma " + QuotedArgument(value) +
                          ": a number strictly between 0 and 0.5, like 0.0001"};
    settings.methods.gamma = static_cast<double>(*read);
    return std::nullopt;
}

std::optional<UsageError> ReadMethods(std::string_view value, RunSettings& settings) {
    if (settings.paired) {
        PairedMethodListParse parse = ParsePairedMethodList(value);
        if (!parse.methods) return UsageError{parse.error};
        settings.pairedPlanningMethods = std::move(*parse.methods);
        return std::nullopt;
    }
    MethodListParse parse = ParseMethodList(value, settings.PlannedTest());
    if (!parse.methods) return UsageError{parse.error};
    settings.planningMethods = std::move(*parse.methods);
    return std::nullopt;
}

std::optional<UsageError> ReadMeasure(std::string_view value, RunSettings& settings) {
    const std::optional<stats::Measure> measure = stats::MeasureNamed(value);
    if (!measure) return UsageError{"unknown measure " + QuotedArgument(value) + ": rd, rr or or"};
    // One reading for the plot and the tests.
    if (settings.plot) settings.plot->measure = *measure;
    settings.methods.measure = *measure;
    settings.measureGiven = true;
    return std::nullopt;
}

std::string IntervalNames(stats::Measure measure) {
    std::string names;
    for (const stats::Method* method : stats::IntervalMethodsOf(measure))
        names += (names.empty() ? "" : ", ") + std::string(method->name);
    return names;
}

std::optional<UsageError> ReadInterval(std::string_view value, RunSettings& settings) {
    const stats::Measure measure = settings.plot ? settings.plot->measure : stats::Measure::OddsRatio;
    const stats::Method* interval = stats::FindIntervalMethod(measure, value);
    if (!interval)
        return UsageError{"unknown interval " + QuotedArgument(value) + " for " +
                          std::string(stats::MeasureName(measure)) + ": " + IntervalNames(measure)};
    if (settings.plot) settings.plot->interval = interval;
    return std::nullopt;
}

// Two labels around the no-effect line; a label holds no comma.
std::optional<UsageError> ReadFavours(std::string_view value, RunSettings& settings) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos || value.find(',', comma + 1) != std::string_view::npos)
        return UsageError{"--favours wants two labels, LEFT,RIGHT: " + QuotedArgument(value)};
    if (settings.plot) {
        settings.plot->favoursLeft = std::string(value.substr(0, comma));
        settings.plot->favoursRight = std::string(value.substr(comma + 1));
    }
    return std::nullopt;
}

// The most threads a run takes: far beyond any machine's cores, and a typo
// of a huge number is not a request for that many threads.
constexpr unsigned kMostThreads = 1024;

std::optional<UsageError> ReadThreads(std::string_view value, RunSettings& settings) {
    unsigned threads = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
    if (error != std::errc() || end != value.data() + value.size() || threads < 1 || threads > kMostThreads)
        return UsageError{"invalid thread count " + QuotedArgument(value) + ": a whole number from 1 to " +
                          std::to_string(kMostThreads) + ", like 4"};
    settings.threads = threads;
    return std::nullopt;
}

std::optional<UsageError> ReadReport(std::string_view, RunSettings& settings) {
    settings.report = true;
    return std::nullopt;
}

std::optional<UsageError> ReadDigits(std::string_view value, RunSettings& settings) {
    int digits = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), digits);
    if (error != std::errc() || end != value.data() + value.size() || digits < 1 || digits > kMostReadingDigits)
        return UsageError{"invalid digits " + QuotedArgument(value) + ": a whole number from 1 to " +
                          std::to_string(kMostReadingDigits) + ", like 4"};
    settings.digits = digits;
    return std::nullopt;
}

std::string VersionText() { return std::string(kBatchProgramName) + " " + kBrokvalVersion + "\n"; }

}  // namespace

// In this order the options are read, checked against the mode and named in
// messages ("--level is only for --columns, --pool and --plot").
constexpr std::array<OptionRow, kOptionCount> kOptions{{
    {OptionId::Columns, "--columns", OptionRole::Mode, true, {}, ReadColumns},
    {OptionId::Pool, "--pool", OptionRole::Mode},
    {OptionId::SampleSize, "--sample-size", OptionRole::Mode},
    {OptionId::Power, "--power", OptionRole::Mode},
    {OptionId::Paired, "--paired", OptionRole::Mode},
    {OptionId::Labels, "--labels", OptionRole::Mode},
    {OptionId::Hex, "--hex", OptionRole::Mode},
    {OptionId::Label, "--label", OptionRole::Feature, false, {}, ReadLabel},
    {OptionId::Fields, "--fields", OptionRole::Setting, true, {}, ReadFields},
    {OptionId::Plot, "--plot", OptionRole::Feature, true,
     {OptionId::Level, OptionId::Measure, OptionId::Interval, OptionId::Favours}, ReadPlot},
    {OptionId::Level, "--level", OptionRole::Setting, true, {}, ReadLevel},
    {OptionId::Alpha, "--alpha", OptionRole::Setting, true, {}, ReadAlpha},
    {OptionId::Alternative, "--alternative", OptionRole::Setting, true, {}, ReadAlternative},
    {OptionId::Gamma, "--gamma", OptionRole::Setting, true, {}, ReadGamma},
    {OptionId::Measure, "--measure", OptionRole::Setting, true, {}, ReadMeasure},
    {OptionId::Null, "--null", OptionRole::Setting, true, {}, ReadNullValue},
    {OptionId::Equivalence, "--equivalence", OptionRole::Setting, true, {}, ReadEquivalence},
    {OptionId::Methods, "--methods", OptionRole::Setting, true, {}, ReadMethods},
    {OptionId::Interval, "--interval", OptionRole::Setting, true, {}, ReadInterval},
    {OptionId::Favours, "--favours", OptionRole::Setting, true, {}, ReadFavours},
    {OptionId::Threads, "--threads", OptionRole::Setting, true, {}, ReadThreads},
    {OptionId::Report, "--report", OptionRole::Feature, false, {OptionId::Digits}, ReadReport},
    {OptionId::Digits, "--digits", OptionRole::Setting, true, {}, ReadDigits},
    {OptionId::ListColumns, "--list-columns", OptionRole::Text, false, {}, nullptr, ColumnListing,
     PairedColumnListing},
    {OptionId::ListMethods, "--list-methods", OptionRole::Text, false, {}, nullptr, MethodListing,
     PairedMethodListing},
    {OptionId::Version, "--version", OptionRole::Text, false, {}, nullptr, VersionText},
    {OptionId::Help, "--help", OptionRole::Text, false, {}, nullptr, HelpText},
    {OptionId::ShortHelp, "-h", OptionRole::Text, false, {}, nullptr, HelpText},
}};

namespace {

constexpr bool RowsAreInIdOrder() {
    for (std::size_t i = 0; i < kOptionCount; ++i)
        if (IndexOf(kOptions[i].id) != i) return false;
    return true;
}
static_assert(RowsAreInIdOrder(), "kOptions is not in the order of OptionId");

}  // namespace

const OptionRow& RowOf(OptionId id) { return kOptions[IndexOf(id)]; }

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}

std::string QuotedArgument(std::string_view text) { return input::Quoted(text); }

}  // namespace brokval
