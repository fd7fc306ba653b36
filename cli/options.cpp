#include "cli/options.h"

#include <optional>

#include "brokval/version.h"
#include "cli/batch_stream.h"
#include "cli/column_list.h"
#include "cli/help_text.h"
#include "report/listing.h"

namespace brokval {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The options that take a value, written "--name VALUE" or "--name=VALUE".
struct ValueOptions {
    std::optional<std::string> columns;
    std::optional<std::string> level;

    std::optional<std::string>* Slot(std::string_view name) {
        if (name == "--columns") return &columns;
        if (name == "--level") return &level;
        return nullptr;
    }
};

// The flags and values as given, before they are checked against each other.
struct Given {
    bool labels = false;
    bool hex = false;
    ValueOptions values;
};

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
    if (std::optional<UsageError> error = CheckedColumns(given, options.mode)) return *error;
    return options;
}

std::string UsageErrorText(const UsageError& error) {
    return std::string(kBatchProgramName) + ": " + error.message + "\nTry '" + kBatchProgramName + " --help'.\n";
}

}  // namespace brokval
