#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plot/forest_drawing.h"
#include "pooling/measure.h"
#include "report/columns_row.h"
#include "report/planning_rows.h"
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

// One row of values pooled over every table of the input (--pool).
struct PooledRow {
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
};

// The sample size each method needs for every line p1,p2,power[,ratio]
// (--sample-size).
struct SampleSizeRows {
    PlanningFormat format;
};

// The power of each method for every line p1,p2,n1,n2 (--power).
struct PowerRows {
    PlanningFormat format;
};

// A text to print instead of reading tables (--help, --version, the listings).
struct ShowText {
    std::string text;
};

// What one run does; the alternatives exclude each other.
using Mode = std::variant<WindowRows, ColumnRows, PooledRow, ShowText, SampleSizeRows, PowerRows>;

// A forest plot of the input's tables, drawn besides whatever the mode
// prints (--plot).
struct PlotRequest {
    std::string file;
    plot::FileFormat format = plot::FileFormat::Svg;
    pooling::Measure measure = pooling::Measure::OddsRatio;
    const stats::Method* interval = nullptr;
    stats::ConfidenceLevel level = stats::MakeConfidenceLevel(0.95L);
};

struct Options {
    Mode mode;
    std::vector<std::string> files;  // "-" is standard input; none: standard input
    bool labelled = false;           // --label: every line starts with a label
    std::optional<PlotRequest> plot;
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
