#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/columns_row.h"
#include "report/window_row.h"

namespace brokval {

// The window's results for every table, in one of its row formats.
struct WindowRows {
    RowFormat format = RowFormat::Numbers;
};

// Named statistics for every table (--columns).
struct ColumnRows {
    ColumnRowFormat format;
};

// A text to print instead of reading tables (--help, --version, the listings).
struct ShowText {
    std::string text;
};

// What one run does; the alternatives exclude each other.
using Mode = std::variant<WindowRows, ColumnRows, ShowText>;

struct Options {
    Mode mode;
    std::vector<std::string> files;  // "-" is standard input; none: standard input
};

// A wrong command line: one line naming the culprit, without the program's name.
struct UsageError {
    std::string message;
};

using OptionsParse = std::variant<Options, UsageError>;

// The arguments after the program's name, all in this one place.
OptionsParse ParseOptions(std::span<const std::string_view> arguments);

// What a usage error prints on standard error: the message after the
// program's name, then the same hint for every error.
std::string UsageErrorText(const UsageError& error);

}  // namespace brokval
