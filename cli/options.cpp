#include "cli/options.h"

#include <optional>

#include "brokval/version.h"
#include "cli/batch_stream.h"
#include "cli/column_list.h"
#include "cli/help_text.h"
#include "report/forest_of_tables.h"
#include "report/listing.h"

namespace brokval {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The options that take a value, written "--name VALUE" or "--name=VALUE".
struct ValueOptions {
    std::optional<std::string> columns;
    std::optional<std::string> level;
    std::optional<std::string> plot;
    std::optional<std::string> measure;
    std::optional<std::string> interval;

    std::optional<std::string>* Slot(std::string_view name) {
        if (name == "--columns") return &columns;
        if (name == "--level") return &level;
        if (name == "--plot") return &plot;
        if (name == "--measure") return &measure;
        if (name == "--interval") return &interval;
        return nullptr;
    }
};

// The flags and values as given, before they are checked against each other.
struct Given {
    bool labels = false;
    bool hex = false;
    bool label = false;
    bool pool = false;
    ValueOptions values;
};

std::variant<stats::ConfidenceLevel, UsageError> LevelOf(const Given& given) {
    if (!given.values.level) return stats::MakeConfidenceLevel(0.95L);
    const stats::LevelParse level = stats::ReadConfidenceLevel(*given.values.level);
    if (level.level) return *level.level;
    if (level.error == stats::LevelError::TooCloseToOne)
        return UsageError{"level " + Quoted(*given.values.level) +
                          " is too close to 1: 1 - L must be at least 2.2250738585072014e-308"};
    return UsageError{"invalid level " + Quoted(*given.values.level) +
                      ": a number strictly between 0 and 1, like 0.95"};
}

std::optional<UsageError> CheckedPool(const Given& given, Mode& mode) {
    if (given.values.columns) return UsageError{"--pool cannot be combined with --columns"};
    if (given.labels || given.hex)
        return UsageError{std::string("--pool cannot be combined with ") + (given.labels ? "--labels" : "--hex")};
    const auto level = LevelOf(given);
    if (const auto* error = std::get_if<UsageError>(&level)) return *error;
    mode = PooledRow{std::get<stats::ConfidenceLevel>(level)};
    return std::nullopt;
}

std::string IntervalNames(pooling::Measure measure) {
    std::string names;
    for (const stats::Method* method : IntervalMethodsOf(measure))
        names += (names.empty() ? "" : ", ") + std::string(method->name);
    return names;
}

std::optional<UsageError> CheckedPlot(const Given& given, std::optional<PlotRequest>& plot) {
    const ValueOptions& v = given.values;
    if (!v.plot) {
        if (v.measure) return UsageError{"--measure is only for --plot"};
        if (v.interval) return UsageError{"--interval is only for --plot"};
        return std::nullopt;
    }
    PlotRequest request;
    request.file = *v.plot;
    const std::optional<plot::FileFormat> format = plot::FileFormatOf(request.file);
    if (!format)
        return UsageError{"cannot tell the format of --plot " + Quoted(request.file) + ": name it .svg, .pdf or .png"};
    request.format = *format;
    if (v.measure) {
        const std::optional<pooling::Measure> measure = MeasureNamed(*v.measure);
        if (!measure) return UsageError{"unknown measure " + Quoted(*v.measure) + ": rd, rr or or"};
        request.measure = *measure;
    }
    const std::string measureName(pooling::MeasureName(request.measure));
    request.interval = &DefaultIntervalMethod(request.measure);
    if (v.interval) {
        request.interval = FindIntervalMethod(request.measure, *v.interval);
        if (!request.interval)
            return UsageError{"unknown interval " + Quoted(*v.interval) + " for " + measureName + ": " +
                              IntervalNames(request.measure)};
    }
    const auto level = LevelOf(given);
    if (const auto* error = std::get_if<UsageError>(&level)) return *error;
    request.level = std::get<stats::ConfidenceLevel>(level);
    plot = std::move(request);
    return std::nullopt;
}

std::optional<UsageError> CheckedColumns(const Given& given, Mode& mode) {
    if (!given.values.columns) {
        if (given.values.level && !given.values.plot)
            return UsageError{"--level is only for --columns, --pool and --plot (the window's results keep z = 1.96)"};
        if (given.labels && given.hex) return UsageError{"--labels cannot be combined with --hex"};
        mode = WindowRows{given.labels ? RowFormat::Labels : given.hex ? RowFormat::Hex : RowFormat::Numbers};
        return std::nullopt;
    }
    if (given.labels || given.hex)
        return UsageError{std::string("--columns cannot be combined with ") + (given.labels ? "--labels" : "--hex")};
    ColumnListParse parse = ParseColumnList(*given.values.columns);
    if (!parse.selection) return UsageError{parse.error};
    ColumnRows rows{ColumnRowFormat{std::move(*parse.selection)}};
    const auto level = LevelOf(given);
    if (const auto* error = std::get_if<UsageError>(&level)) return *error;
    rows.format.level = std::get<stats::ConfidenceLevel>(level);
    mode = std::move(rows);
    return std::nullopt;
}

}  // namespace

OptionsParse ParseOptions(std::span<const std::string_view> arguments) {
    Options options;
    Given given;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (onlyFiles || argument == "-" || argument.empty() || argument.front() != '-') {
            options.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            return Options{ShowText{kHelpText}, {}, false, std::nullopt};
        } else if (argument == "--version") {
            return Options{ShowText{std::string(kBatchProgramName) + " " + kBrokvalVersion + "\n"}, {}, false,
                           std::nullopt};
        } else if (argument == "--list-columns") {
            return Options{ShowText{ColumnListing()}, {}, false, std::nullopt};
        } else if (argument == "--labels") {
            given.labels = true;
        } else if (argument == "--hex") {
            given.hex = true;
        } else if (argument == "--label") {
            given.label = true;
        } else if (argument == "--pool") {
            given.pool = true;
        } else {
            const std::size_t equals = argument.find('=');
            const std::string_view name = argument.substr(0, equals);
            std::optional<std::string>* slot = given.values.Slot(name);
            if (slot == nullptr) return UsageError{"unknown option " + Quoted(argument)};
            if (*slot) return UsageError{std::string(name) + " given twice"};
            if (equals != std::string_view::npos) {
                *slot = std::string(argument.substr(equals + 1));
            } else if (i + 1 < arguments.size()) {
                *slot = std::string(arguments[++i]);
            } else {
                return UsageError{std::string(name) + " needs a value"};
            }
        }
    }
    if (std::optional<UsageError> error = CheckedPlot(given, options.plot)) return *error;
    if (std::optional<UsageError> error =
            given.pool ? CheckedPool(given, options.mode) : CheckedColumns(given, options.mode))
        return *error;
    options.labelled = given.label;
    return options;
}

std::string UsageErrorText(const UsageError& error) {
    return std::string(kBatchProgramName) + ": " + error.message + "\nTry '" + kBatchProgramName + " --help'.\n";
}

}  // namespace brokval
