#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/columns_row.h"

namespace brokval {

// --columns LIST and --level L, collected while the arguments are read and
// checked once they all are.
class ColumnOptions {
public:
    // Takes `arguments[i]` and the value after it when it is --columns or
    // --level (also written --columns=LIST, --level=L), advancing i past the
    // value; false for any other argument.
    bool Take(int count, char** arguments, int& i);

    // After the last argument: the usage error, one line naming the culprit
    // (without the program's name), or nothing.
    std::optional<std::string> Check(bool labels, bool hex);

    // The row format, when --columns was given and Check found no error.
    const std::optional<ColumnRowFormat>& format() const { return format_; }

private:
    std::optional<std::string> columns_;
    std::optional<std::string> level_;
    std::optional<std::string> error_;
    std::optional<ColumnRowFormat> format_;
};

// The selection a --columns value names, or the reason it names none.
struct ColumnListParse {
    std::optional<stats::ColumnSelection> selection;
    std::string error;
};
ColumnListParse ParseColumnList(std::string_view list);

}  // namespace brokval
