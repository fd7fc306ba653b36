#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/mode_table.h"
#include "cli/option_table.h"
#include "cli/run_settings.h"

namespace brokval {

// What one run does: a text to print (--help, --version, the listings), or a
// mode with the settings every option gave.
struct Options {
    const OptionRow* text = nullptr;  // a Text option: print it and read nothing
    const ModeRow* mode = nullptr;
    RunSettings settings;

    // What the Text option prints: its paired text where --paired is among
    // the arguments, wherever it stands.
    std::string Text() const;
};

using OptionsParse = std::variant<Options, UsageError>;

// The arguments after the program's name, all in this one place.
OptionsParse ParseOptions(std::span<const std::string_view> arguments);

// What a usage error prints on standard error: the message after the
// program's name, then the same hint for every error.
std::string UsageErrorText(const UsageError& error);

// The usage lines of --help, one per mode row that has its own.
std::string UsageLines();

}  // namespace brokval
