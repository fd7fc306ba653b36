#include "cli/column_options.h"

namespace brokval {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

ColumnListParse ParseColumnList(std::string_view list) {
    if (list == "all") return {stats::ColumnSelection::All(), {}};
    stats::ColumnSelection selection;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.empty()) return {std::nullopt, "empty column name in --columns"};
        const std::optional<stats::Column> column = stats::FindColumn(name);
        if (!column) {
            if (name == "all") return {std::nullopt, "--columns all cannot be combined with other names"};
            return {std::nullopt, "unknown column " + Quoted(name) + " (brokval-calc --list-columns names them)"};
        }
        if (selection.Contains(*column)) return {std::nullopt, "column " + Quoted(name) + " named twice in --columns"};
        selection.Add(*column);
        if (comma == std::string_view::npos) return {selection, {}};
        list.remove_prefix(comma + 1);
    }
}

bool ColumnOptions::Take(int count, char** arguments, int& i) {
    const std::string_view argument = arguments[i];
    for (auto [option, value] : {std::pair{std::string_view("--columns"), &columns_},
                                 std::pair{std::string_view("--level"), &level_}}) {
        std::optional<std::string> given;
        if (argument == option) {
            if (i + 1 < count) {
                given = arguments[++i];
            } else if (!error_) {
                error_ = std::string(option) + " needs a value";
                return true;
            }
        } else if (argument.size() > option.size() && argument.starts_with(option) &&
                   argument[option.size()] == '=') {
            given = std::string(argument.substr(option.size() + 1));
        } else {
            continue;
        }
        if (given) {
            if (*value && !error_) error_ = std::string(option) + " given twice";
            *value = std::move(given);
        }
        return true;
    }
    return false;
}

std::optional<std::string> ColumnOptions::Check(bool labels, bool hex) {
    if (error_) return error_;
    if (!columns_) {
        if (level_) return "--level is only for --columns (the window's results keep z = 1.96)";
        return std::nullopt;
    }
    if (labels || hex) return std::string("--columns cannot be combined with ") + (labels ? "--labels" : "--hex");
    ColumnListParse parse = ParseColumnList(*columns_);
    if (!parse.selection) return parse.error;
    ColumnRowFormat format{std::move(*parse.selection)};  // at the default level
    if (level_) {
        const std::optional<stats::ConfidenceLevel> level = stats::ParseConfidenceLevel(*level_);
        if (!level) return "invalid level " + Quoted(*level_) + ": a number strictly between 0 and 1, like 0.95";
        format.level = *level;
    }
    format_ = std::move(format);
    return std::nullopt;
}

}  // namespace brokval
