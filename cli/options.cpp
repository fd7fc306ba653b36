#include "cli/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cli/batch_stream.h"
#include "stats/measure_methods.h"
#include "stats/english_list.h"

namespace brokval {

namespace {

// The options as typed, before they are checked against each other.
struct Given {
    OptionSet options;
    std::array<std::optional<std::string>, kOptionCount> values;
    std::vector<std::string> files;
};

using Scan = std::variant<Given, const OptionRow*, UsageError>;  // a Text option ends the scan

Scan ScanArguments(std::span<const std::string_view> arguments) {
    Given given;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (onlyFiles || argument == "-" || argument.empty() || argument.front() != '-') {
            given.files.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const OptionRow* row = FindOption(argument);
        if (row == nullptr || row->takesValue) {
            const OptionRow* valued = FindOption(argument.substr(0, equals));
            row = valued && valued->takesValue ? valued : nullptr;
        }
        if (row == nullptr) return UsageError{"unknown option " + QuotedArgument(argument)};
        if (row->role == OptionRole::Text) return row;
        given.options.Add(row->id);
        if (!row->takesValue) continue;
        std::optional<std::string>& value = given.values[IndexOf(row->id)];
        if (value) return UsageError{std::string(row->name) + " given twice"};
        if (equals != std::string_view::npos) {
            value = std::string(argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            value = std::string(arguments[++i]);
        } else {
            return UsageError{std::string(row->name) + " needs a value"};
        }
    }
    return given;
}

// The last mode row whose options were all given.
const ModeRow& ChosenMode(const OptionSet& given) {
    const ModeRow* chosen = &kModes.front();
    for (const ModeRow& mode : kModes)
        if (!mode.chosenBy.Empty() && mode.chosenBy.Within(given)) chosen = &mode;
    return *chosen;
}


// The modes and features that take a setting, by their options, in the
// option table's order.
std::string TakersOf(OptionId setting) {
    std::vector<std::string_view> names;
    for (const OptionRow& row : kOptions) {
        bool takes = row.brings.Has(setting);
        for (const ModeRow& mode : kModes)
            takes = takes || (mode.chosenBy.Has(row.id) && mode.accepts.Has(setting));
        if (takes) names.push_back(row.name);
    }
    return stats::EnglishList(names);
}

std::optional<UsageError> CheckedAgainstMode(const ModeRow& mode, const OptionSet& given) {
    OptionSet accepted = mode.accepts;
    for (const OptionRow& row : kOptions)
        if (given.Has(row.id) && mode.accepts.Has(row.id))
            for (const OptionRow& brought : kOptions)
                if (row.brings.Has(brought.id)) accepted.Add(brought.id);
    for (const OptionRow& row : kOptions) {
        if (!given.Has(row.id) || accepted.Has(row.id)) continue;
        // The window's rows have no option to name; a feature they do not
        // take is named with the modes that do.
        if (row.role != OptionRole::Setting && !mode.name.empty())
            return UsageError{std::string(mode.name) + " cannot be combined with " + std::string(row.name)};
        std::string message = std::string(row.name) + " is only for " + TakersOf(row.id);
        for (const SettingNote& note : mode.notes)
            if (note.option == row.id) message += " (" + std::string(note.note) + ")";
        return UsageError{message};
    }
    return std::nullopt;
}

}  // namespace

OptionsParse ParseOptions(std::span<const std::string_view> arguments) {
    Scan scan = ScanArguments(arguments);
    if (auto* error = std::get_if<UsageError>(&scan)) return *error;
    if (auto* text = std::get_if<const OptionRow*>(&scan)) {
        Options options{*text, nullptr, {}};
        options.settings.paired = std::find(arguments.begin(), arguments.end(), "--paired") != arguments.end();
        return options;
    }
    Given& given = std::get<Given>(scan);

    Options options;
    options.mode = &ChosenMode(given.options);
    if (std::optional<UsageError> error = CheckedAgainstMode(*options.mode, given.options)) return *error;
    RunSettings& settings = options.settings;
    settings.files = std::move(given.files);
    // The columns and methods a value names depend on the kind of table.
    settings.paired = given.options.Has(OptionId::Paired);
    // Each value read once, in the table's order: --plot before --measure
    // before --interval, whose names depend on the measure.
    for (const OptionRow& row : kOptions) {
        if (!given.options.Has(row.id) || row.read == nullptr) continue;
        const std::optional<std::string>& value = given.values[IndexOf(row.id)];
        if (std::optional<UsageError> error = row.read(value ? *value : std::string_view(), settings)) return *error;
    }
    if (settings.plot && settings.plot->interval == nullptr)
        settings.plot->interval = &stats::DefaultIntervalOf(settings.plot->measure);
    return options;
}

std::string Options::Text() const {
    return settings.paired && text->pairedText != nullptr ? text->pairedText() : text->text();
}

std::string UsageErrorText(const UsageError& error) {
    return std::string(kBatchProgramName) + ": " + error.message + "\nTry '" + kBatchProgramName + " --help'.\n";
}

std::string UsageLines() {
    std::string lines;
    for (const ModeRow& mode : kModes) {
        if (mode.usage.empty()) continue;
        lines += lines.empty() ? "Usage: " : "       ";
        lines += std::string(kBatchProgramName) + " " + std::string(mode.usage) + "\n";
    }
    std::string texts;
    for (const OptionRow& row : kOptions)
        if (row.role == OptionRole::Text && row.name.starts_with("--"))
            texts += (texts.empty() ? "" : " | ") + std::string(row.name);
    return lines + "       " + kBatchProgramName + " " + texts + "\n";
}

}  // namespace brokval
