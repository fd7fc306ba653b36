#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/data_frame.h"
#include "planning/methods.h"
#include "planning/paired_methods.h"
#include "planning/test_level.h"
#include "plot/file_format.h"
#include "report/reading_number.h"
#include "stats/columns.h"
#include "stats/measure.h"
#include "stats/method.h"
#include "stats/method_settings.h"
#include "stats/paired_columns.h"

namespace brokval {

// A forest plot of the input's tables, drawn besides whatever the mode
// prints (--plot).
struct PlotRequest {
    std::string file;
    plot::FileFormat format = plot::FileFormat::Svg;
    stats::Measure measure = stats::Measure::OddsRatio;
    const stats::Method* interval = nullptr;  // the measure's default until --interval names one
    std::string favoursLeft;   // --favours LEFT,RIGHT
    std::string favoursRight;
};

// Every value the command line sets, each read once by its option's row and
// read from here by every mode and feature that uses it.
struct RunSettings {
    bool labelled = false;  // --label: every line starts with a label
    std::vector<std::string> files;  // "-" is standard input; none: standard input
    // --fields: the columns of an input without a header, as a header would name them.
    std::optional<input::FrameLayout> fields;

    // --paired: tables of pairs, whose columns and planning methods are their own.
    bool paired = false;

    stats::ColumnSelection columns;  // --columns
    stats::PairedColumnSelection pairedColumns = stats::PairedColumnSelection::All();  // --paired --columns
    // The intervals' level of the columns, the pooling and the plot
    // (--level), and the hypothesis of the tests of the columns and the
    // planning modes (--alternative, --measure, --null, --equivalence).
    stats::MethodSettings methods{stats::MakeConfidenceLevel(0.95L)};
    bool measureGiven = false;  // --measure; the difference is the default

    // The planned test (--alpha; its side and null are those of `methods`) and
    // its methods (--methods).
    long double alpha = 0.05L;
    std::vector<const planning::PlanningMethod*> planningMethods = planning::AllPlanningMethods();
    std::vector<const planning::PairedPlanningMethod*> pairedPlanningMethods = planning::AllPairedPlanningMethods();

    planning::TestLevel PlannedTest() const { return planning::MakeTestLevel(alpha, methods); }

    std::optional<PlotRequest> plot;

    // --report: a block for a person per line instead of the TSV row, its
    // numbers to `digits` significant digits (--digits).
    bool report = false;
    int digits = kReadingDigits;

    // The lines handled at once (--threads); 0 until given: as many as the
    // cores the process may use. 1 handles them in turn on the main thread.
    unsigned threads = 0;
};

}  // namespace brokval
