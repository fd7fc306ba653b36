#include "cli/options.h"

#include <optional>

#include "brokval/version.h"
#include "cli/batch_stream.h"
#include "cli/column_list.h"
#include "cli/help_text.h"
#include "report/forest_of_tables.h"
#include "cli/method_list.h"
#include "input/level.h"
#include "input/quoted.h"
#include "planning/test_level.h"
#include "report/listing.h"

namespace brokval {

namespace {

using input::Quoted;

// The options that take a value, written "--name VALUE" or "--name=VALUE".
struct ValueOptions {
    std::optional<std::string> columns;
    std::optional<std::string> level;
    std::optional<std::string> plot;
    std::optional<std::string> measure;
    std::optional<std::string> interval;
    std::optional<std::string> alpha;
    std::optional<std::string> alternative;
    std::optional<std::string> methods;

    std::optional<std::string>* Slot(std::string_view name) {
        if (name == "--columns") return &columns;
        if (name == "--level") return &level;
        if (name == "--plot") return &plot;
        if (name == "--measure") return &measure;
        if (name == "--interval") return &interval;
        if (name == "--alpha") return &alpha;
        if (name == "--alternative") return &alternative;
        if (name == "--methods") return &methods;
        return nullptr;
    }
};

// The flags and values as given, before they are checked against each other.
struct Given {
    bool labels = false;
    bool hex = false;
    bool label = false;
    bool pool = false;
    bool sampleSize = false;
    bool power = false;
    ValueOptions values;
};

std::variant<stats::ConfidenceLevel, UsageError> LevelOf(const Given& given) {
    if (!given.values.level) return stats::MakeConfidenceLevel(0.95L);
    const auto level = input::ReadConfidenceLevel(*given.values.level);
    if (!level) return UsageError{level.error().message};
    return *level;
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

// --sample-size or --power with the settings of the planned test.
std::optional<UsageError> CheckedPlanning(const Given& given, Mode& mode) {
    const std::string name = given.sampleSize ? "--sample-size" : "--power";
    if (given.sampleSize && given.power) return UsageError{"--sample-size cannot be combined with --power"};
    for (const auto& [other, present] : {std::pair{"--columns", given.values.columns.has_value()},
                                         std::pair{"--labels", given.labels}, std::pair{"--hex", given.hex}})
        if (present) return UsageError{name + " cannot be combined with " + other};
    if (given.values.level) return UsageError{"--level is only for --columns, --pool and --plot (" + name + " takes --alpha)"};

    PlanningFormat format;
    format.methods = AllPlanningMethods();
    long double alpha = 0.05L;
    if (given.values.alpha) {
        const auto read = input::ReadSignificanceLevel(*given.values.alpha);
        if (!read) return UsageError{read.error().message};
        alpha = *read;
    }
    planning::Alternative alternative = planning::Alternative::TwoSided;
    if (given.values.alternative) {
        const std::optional<planning::Alternative> read = planning::ParseAlternative(*given.values.alternative);
        if (!read)
            return UsageError{"unknown alternative " + Quoted(*given.values.alternative) +
                              ": two-sided, greater or less"};
        alternative = *read;
    }
    format.level = planning::MakeTestLevel(alpha, alternative);
    if (given.values.methods) {
        MethodListParse parse = ParseMethodList(*given.values.methods);
        if (!parse.methods) return UsageError{parse.error};
        format.methods = std::move(*parse.methods);
    }
    if (given.sampleSize)
        mode = SampleSizeRows{std::move(format)};
    else
        mode = PowerRows{std::move(format)};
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
        } else if (argument == "--list-methods") {
            return Options{ShowText{MethodListing()}, {}, false, std::nullopt};
        } else if (argument == "--sample-size") {
            given.sampleSize = true;
        } else if (argument == "--power") {
            given.power = true;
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
    if (given.sampleSize || given.power) {
        const std::string name = given.sampleSize ? "--sample-size" : "--power";
        for (const auto& [other, present] : {std::pair{"--pool", given.pool}, std::pair{"--label", given.label},
                                             std::pair{"--plot", given.values.plot.has_value()}})
            if (present) return UsageError{name + " cannot be combined with " + other};
        if (std::optional<UsageError> error = CheckedPlanning(given, options.mode)) return *error;
        return options;
    }
    for (const auto& [name, value] : {std::pair{"--alpha", &given.values.alpha},
                                      std::pair{"--alternative", &given.values.alternative},
                                      std::pair{"--methods", &given.values.methods}})
        if (*value) return UsageError{std::string(name) + " is only for --sample-size and --power"};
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
