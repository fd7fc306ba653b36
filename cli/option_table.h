#pragma once

#include <array>
#include <initializer_list>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/run_settings.h"

namespace brokval {

// A wrong command line: one line naming the culprit, without the program's name.
struct UsageError {
    std::string message;
};

// Every option, in the order of kOptions.
enum class OptionId : std::size_t {
    Columns,
    Pool,
    SampleSize,
    Power,
    Paired,
    Labels,
    Hex,
    Label,
    Fields,
    Plot,
    Level,
    Alpha,
    Alternative,
    Gamma,
    Measure,
    Null,
    Equivalence,
    Methods,
    Interval,
    Favours,
    Threads,
    Report,
    Digits,
    ListColumns,
    ListMethods,
    Version,
    Help,
    ShortHelp,
    Count
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::Count);

// A set of options, as a mode or a feature accepts them.
class OptionSet {
public:
    constexpr OptionSet() = default;
    constexpr OptionSet(std::initializer_list<OptionId> ids) {
        for (const OptionId id : ids) bits_ |= Bit(id);
    }
    constexpr bool Has(OptionId id) const { return (bits_ & Bit(id)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool Within(const OptionSet& other) const { return (bits_ & ~other.bits_) == 0; }
    constexpr void Add(OptionId id) { bits_ |= Bit(id); }

private:
    static constexpr unsigned long long Bit(OptionId id) { return 1ULL << static_cast<std::size_t>(id); }
    unsigned long long bits_ = 0;
};
static_assert(kOptionCount <= 64);

// What an option does on the command line.
enum class OptionRole {
    Mode,     // chooses what the run does (alone or with other mode options)
    Feature,  // adds to what a mode does, and brings settings of its own (--label, --plot)
    Setting,  // a value for the modes and features that take it
    Text,     // prints a text instead of reading input; the rest is not read
};

// Reads an option's value (empty for a flag) into the settings, or says
// what is wrong with it.
using OptionReader = std::optional<UsageError> (*)(std::string_view value, RunSettings& settings);

// One row of the command line: everything the parser, the messages and the
// help know about an option.
struct OptionRow {
    OptionId id;
    std::string_view name;  // "--columns"
    OptionRole role = OptionRole::Setting;
    bool takesValue = false;  // written "--name VALUE" or "--name=VALUE"
    OptionSet brings{};       // a feature's settings, accepted wherever the feature is
    OptionReader read = nullptr;
    std::string (*text)() = nullptr;  // what a Text option prints
    std::string (*pairedText)() = nullptr;  // what it prints with --paired, where that differs
};

extern const std::array<OptionRow, kOptionCount> kOptions;

constexpr std::size_t IndexOf(OptionId id) { return static_cast<std::size_t>(id); }
const OptionRow& RowOf(OptionId id);
// The row of "--name" (without any "=VALUE"), nothing for an unknown name.
const OptionRow* FindOption(std::string_view name);

// "'text'": how a usage message quotes what was typed.
std::string QuotedArgument(std::string_view text);

}  // namespace brokval
