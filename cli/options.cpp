#include "cli/options.h"

#include <optional>

#include "brokval/version.h"
#include "cli/batch_stream.h"
#include "cli/column_list.h"
#include "cli/help_text.h"
#include "cli/method_list.h"
#include "planning/test_level.h"
#include "report/listing.h"

namespace brokval {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The options that take a value, written "--name VALUE" or "--name=VALUE".
struct ValueOptions {
    std::optional<std::string> columns;
    std::optional<std::string> level;
    std::optional<std::string> alpha;
    std::optional<std::string> alternative;
    std::optional<std::string> methods;

    std::optional<std::string>* Slot(std::string_view name) {
        if (name == "--columns") return &columns;
        if (name == "--level") return &level;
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
    bool sampleSize = false;
    bool power = false;
    ValueOptions values;
};

// --sample-size or --power with the settings of the planned test.
std::optional<UsageError> CheckedPlanning(const Given& given, Mode& mode) {
    const std::string name = given.sampleSize ? "--sample-size" : "--power";
    if (given.sampleSize && given.power) return UsageError{"--sample-size cannot be combined with --power"};
    for (const auto& [other, present] : {std::pair{"--columns", given.values.columns.has_value()},
                                         std::pair{"--labels", given.labels}, std::pair{"--hex", given.hex}})
        if (present) return UsageError{name + " cannot be combined with " + other};
    if (given.values.level) return UsageError{"--level is only for --columns (" + name + " takes --alpha)"};

    PlanningFormat format;
    format.methods = AllPlanningMethods();
    long double alpha = 0.05L;
    if (given.values.alpha) {
        const std::string& text = *given.values.alpha;
        const stats::LevelParse level = stats::ReadSignificanceLevel(text);
        const std::optional<long double> read = planning::ParseAlpha(text);
        if (!level.level || !read) {
            if (level.error == stats::LevelError::TooCloseToOne)
                return UsageError{"alpha " + Quoted(text) + " is too small: it must be at least 2.2250738585072014e-308"};
            return UsageError{"invalid alpha " + Quoted(text) + ": a number strictly between 0 and 1, like 0.05"};
        }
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
        if (given.values.level) return UsageError{"--level is only for --columns (the window's results keep z = 1.96)"};
        if (given.labels && given.hex) return UsageError{"--labels cannot be combined with --hex"};
        mode = WindowRows{given.labels ? RowFormat::Labels : given.hex ? RowFormat::Hex : RowFormat::Numbers};
        return std::nullopt;
    }
    if (given.labels || given.hex)
        return UsageError{std::string("--columns cannot be combined with ") + (given.labels ? "--labels" : "--hex")};
    ColumnListParse parse = ParseColumnList(*given.values.columns);
    if (!parse.selection) return UsageError{parse.error};
    ColumnRows rows{ColumnRowFormat{std::move(*parse.selection)}};  // at the default level
    if (given.values.level) {
        const stats::LevelParse level = stats::ReadConfidenceLevel(*given.values.level);
        if (!level.level) {
            if (level.error == stats::LevelError::TooCloseToOne)
                return UsageError{"level " + Quoted(*given.values.level) +
                                  " is too close to 1: 1 - L must be at least 2.2250738585072014e-308"};
            return UsageError{"invalid level " + Quoted(*given.values.level) +
                              ": a number strictly between 0 and 1, like 0.95"};
        }
        rows.format.level = *level.level;
    }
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
            return Options{ShowText{kHelpText}, {}};
        } else if (argument == "--version") {
            return Options{ShowText{std::string(kBatchProgramName) + " " + kBrokvalVersion + "\n"}, {}};
        } else if (argument == "--list-columns") {
            return Options{ShowText{ColumnListing()}, {}};
        } else if (argument == "--list-methods") {
            return Options{ShowText{MethodListing()}, {}};
        } else if (argument == "--sample-size") {
            given.sampleSize = true;
        } else if (argument == "--power") {
            given.power = true;
        } else if (argument == "--labels") {
            given.labels = true;
        } else if (argument == "--hex") {
            given.hex = true;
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
        if (std::optional<UsageError> error = CheckedPlanning(given, options.mode)) return *error;
        return options;
    }
    for (const auto& [name, value] : {std::pair{"--alpha", &given.values.alpha},
                                      std::pair{"--alternative", &given.values.alternative},
                                      std::pair{"--methods", &given.values.methods}})
        if (*value) return UsageError{std::string(name) + " is only for --sample-size and --power"};
    if (std::optional<UsageError> error = CheckedColumns(given, options.mode)) return *error;
    return options;
}

std::string UsageErrorText(const UsageError& error) {
    return std::string(kBatchProgramName) + ": " + error.message + "\nTry '" + kBatchProgramName + " --help'.\n";
}

}  // namespace brokval
