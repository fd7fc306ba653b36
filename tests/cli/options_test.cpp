#include "cli/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/column_list.h"
#include "report/forest_of_tables.h"
#include "stats/methods.h"

namespace brokval {
namespace {

std::vector<std::string_view> Words(const std::string& line, std::vector<std::string>& storage) {
    std::istringstream in(line);
    storage.clear();
    for (std::string word; in >> word;) storage.push_back(word);
    return {storage.begin(), storage.end()};
}

OptionsParse Parse(const std::string& line) {
    std::vector<std::string> storage;
    const std::vector<std::string_view> words = Words(line, storage);
    return ParseOptions(words);
}

std::string ErrorOf(const std::string& line) {
    const OptionsParse parse = Parse(line);
    const auto* error = std::get_if<UsageError>(&parse);
    return error ? error->message : "(no error)";
}

// Every usage error: one message naming the culprit.
TEST(OptionsTest, UsageErrorsNameTheirCulprit) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"-x", "unknown option '-x'"},
        {"--lable", "unknown option '--lable'"},
        {"--columns:p1", "unknown option '--columns:p1'"},
        {"--labels --hex", "--labels cannot be combined with --hex"},
        {"--columns p1 --labels", "--columns cannot be combined with --labels"},
        {"--hex --columns p1", "--columns cannot be combined with --hex"},
        {"--level 0.9", "--level is only for --columns, --pool and --plot (the window's results keep z = 1.96)"},
        {"--level 0.9 --labels",
         "--level is only for --columns, --pool and --plot (the window's results keep z = 1.96)"},
        {"--pool --columns p1", "--pool cannot be combined with --columns"},
        {"--labels --pool", "--pool cannot be combined with --labels"},
        {"--pool --hex", "--pool cannot be combined with --hex"},
        {"--pool --level 2", "invalid level '2': a number strictly between 0 and 1, like 0.95"},
        {"--plot", "--plot needs a value"},
        {"--plot a.svg --plot b.svg", "--plot given twice"},
        {"--plot forest.jpg", "cannot tell the format of --plot 'forest.jpg': name it .svg, .pdf or .png"},
        {"--plot forest", "cannot tell the format of --plot 'forest': name it .svg, .pdf or .png"},
        {"--measure rr", "--measure is only for --plot"},
        {"--pool --interval rr", "--interval is only for --plot"},
        {"--plot f.svg --measure RR", "unknown measure 'RR': rd, rr or or"},
        {"--plot f.svg --measure diff", "unknown measure 'diff': rd, rr or or"},
        {"--plot f.svg --measure rr --interval or",
         "unknown interval 'or' for rr: rr, rr_mn, rr_koopman, rr_adjlog, rr_asinh, rr_mover"},
        {"--plot f.svg --interval newcombe",
         "unknown interval 'newcombe' for or: or, or_mn, or_exact, or_bp, or_bp_midp, or_cornfield_midp, or_asinh, "
         "or_mover"},
        {"--plot f.svg --measure rd --interval wilson1", "unknown interval 'wilson1' for rd: wald, newcombe, ac, mn, mee"},
        {"--plot f.png --level 1", "invalid level '1': a number strictly between 0 and 1, like 0.95"},
        {"--columns", "--columns needs a value"},
        {"--columns p1 --level", "--level needs a value"},
        {"--columns p1 --columns p2", "--columns given twice"},
        {"--columns=p1 --columns=p2", "--columns given twice"},
        {"--columns p1,nope", "unknown column 'nope' (brokval-calc --list-columns names them)"},
        {"--columns odds_ratio", "unknown column 'odds_ratio'; did you mean 'or'?"},
        {"--columns risk_ratio", "unknown column 'risk_ratio'; did you mean 'rr'?"},
        {"--columns p_fisherr", "unknown column 'p_fisherr'; did you mean 'p_fisher'?"},
        {"--columns P1", "unknown column 'P1'; did you mean 'p1'?"},
        {"--columns newcombe", "unknown column 'newcombe'; did you mean 'newcombe_lo,newcombe_hi'?"},
        {"--columns p1,diff,p1", "column 'p1' named twice in --columns"},
        {"--columns all,p1", "--columns all cannot be combined with other names"},
        {"--columns p1,all", "--columns all cannot be combined with other names"},
        {"--columns p1,,p2", "empty column name in --columns"},
        {"--columns p1,", "empty column name in --columns"},
        {"--columns ,p1", "empty column name in --columns"},
        {"--columns p1 --level 1", "invalid level '1': a number strictly between 0 and 1, like 0.95"},
        {"--columns p1 --level 0", "invalid level '0': a number strictly between 0 and 1, like 0.95"},
        {"--columns p1 --level -0.5", "invalid level '-0.5': a number strictly between 0 and 1, like 0.95"},
        {"--columns p1 --level 95", "invalid level '95': a number strictly between 0 and 1, like 0.95"},
        {"--columns p1 --level 0.9x", "invalid level '0.9x': a number strictly between 0 and 1, like 0.95"},
        {"--columns p1 --level 1-1e-400",
         "invalid level '1-1e-400': a number strictly between 0 and 1, like 0.95"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.arguments), c.message) << c.arguments;
    EXPECT_EQ(ErrorOf("--columns p1 --level 0." + std::string(310, '9')),
              "level '0." + std::string(310, '9') +
                  "' is too close to 1: 1 - L must be at least 2.2250738585072014e-308");
}

TEST(OptionsTest, EveryUsageErrorEndsWithTheSameHint) {
    EXPECT_EQ(UsageErrorText({"unknown option '-x'"}),
              "brokval-calc: unknown option '-x'\nTry 'brokval-calc --help'.\n");
}

TEST(OptionsTest, ModesAndFiles) {
    const OptionsParse columns = Parse("a.csv --columns=or_hi,p1 --level 0.99 - -- --hex");
    ASSERT_TRUE(std::holds_alternative<Options>(columns));
    const Options& options = std::get<Options>(columns);
    EXPECT_EQ(options.files, (std::vector<std::string>{"a.csv", "-", "--hex"}));
    const auto* rows = std::get_if<ColumnRows>(&options.mode);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->format.selection.columns(),
              (std::vector<std::size_t>{*stats::FindColumn("or_hi"), *stats::FindColumn("p1")}));
    EXPECT_EQ(rows->format.level.alpha, 0.01);

    for (const auto& [arguments, format] : {std::pair{"", RowFormat::Numbers}, std::pair{"--labels", RowFormat::Labels},
                                            std::pair{"--hex --hex", RowFormat::Hex}}) {
        const OptionsParse parse = Parse(arguments);
        ASSERT_TRUE(std::holds_alternative<Options>(parse)) << arguments;
        EXPECT_EQ(std::get<WindowRows>(std::get<Options>(parse).mode).format, format) << arguments;
    }
    // A text to show ends the reading of the arguments.
    const OptionsParse help = Parse("--help --nonsense");
    ASSERT_TRUE(std::holds_alternative<Options>(help));
    EXPECT_TRUE(std::holds_alternative<ShowText>(std::get<Options>(help).mode));
}

TEST(OptionsTest, PoolLabelAndPlot) {
    const OptionsParse pool = Parse("--label --pool --level 0.9 a.csv");
    ASSERT_TRUE(std::holds_alternative<Options>(pool));
    const Options& pooled = std::get<Options>(pool);
    EXPECT_TRUE(pooled.labelled);
    ASSERT_TRUE(std::holds_alternative<PooledRow>(pooled.mode));
    EXPECT_EQ(std::get<PooledRow>(pooled.mode).level.level, 0.9);
    EXPECT_FALSE(pooled.plot);
    EXPECT_EQ(pooled.files, std::vector<std::string>{"a.csv"});

    // The plot goes with any mode; by default the odds ratio with its
    // recommended interval at the mode's level.
    const OptionsParse plot = Parse("--columns p1 --level=0.99 --plot=Forest.PDF");
    ASSERT_TRUE(std::holds_alternative<Options>(plot));
    const Options& plotted = std::get<Options>(plot);
    EXPECT_FALSE(plotted.labelled);
    ASSERT_TRUE(plotted.plot);
    EXPECT_EQ(plotted.plot->file, "Forest.PDF");
    EXPECT_EQ(plotted.plot->format, plot::FileFormat::Pdf);
    EXPECT_EQ(plotted.plot->measure, pooling::Measure::OddsRatio);
    EXPECT_EQ(plotted.plot->interval, &DefaultIntervalMethod(pooling::Measure::OddsRatio));
    EXPECT_EQ(plotted.plot->level.level, 0.99);

    const OptionsParse chosen = Parse("--plot f.png --measure rd --interval wald --level 0.8");
    ASSERT_TRUE(std::holds_alternative<Options>(chosen));
    const PlotRequest& request = *std::get<Options>(chosen).plot;
    EXPECT_EQ(request.measure, pooling::Measure::RiskDifference);
    EXPECT_EQ(request.interval->name, "wald");
    EXPECT_EQ(request.level.level, 0.8);
    EXPECT_TRUE(std::holds_alternative<WindowRows>(std::get<Options>(chosen).mode));
}

TEST(OptionsTest, DefaultIntervalsAreTheScoreIntervalsWhereTheTableHasThem) {
    const auto has = [](std::string_view name) {
        return std::any_of(std::begin(stats::kMethods), std::end(stats::kMethods),
                           [&](const stats::Method& m) { return m.name == name; });
    };
    EXPECT_EQ(DefaultIntervalMethod(pooling::Measure::RiskDifference).name, has("mn") ? "mn" : "newcombe");
    EXPECT_EQ(DefaultIntervalMethod(pooling::Measure::RiskRatio).name, has("rr_mn") ? "rr_mn" : "rr");
    EXPECT_EQ(DefaultIntervalMethod(pooling::Measure::OddsRatio).name, has("or_mn") ? "or_mn" : "or");
}

TEST(OptionsTest, AllColumnsInTheTableOrder) {
    const ColumnListParse all = ParseColumnList("all");
    ASSERT_TRUE(all.selection);
    ASSERT_EQ(all.selection->columns().size(), stats::kColumnCount);
    for (std::size_t i = 0; i < stats::kColumnCount; ++i) EXPECT_EQ(all.selection->columns()[i], i);
}

TEST(OptionsTest, PlanningUsageErrorsNameTheirCulprit) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--sample-size --power", "--sample-size cannot be combined with --power"},
        {"--power --sample-size", "--sample-size cannot be combined with --power"},
        {"--sample-size --columns p1", "--sample-size cannot be combined with --columns"},
        {"--power --labels", "--power cannot be combined with --labels"},
        {"--hex --power", "--power cannot be combined with --hex"},
        {"--sample-size --pool", "--sample-size cannot be combined with --pool"},
        {"--label --power", "--power cannot be combined with --label"},
        {"--power --plot f.svg", "--power cannot be combined with --plot"},
        {"--power --level 0.9", "--level is only for --columns, --pool and --plot (--power takes --alpha)"},
        {"--alpha 0.05", "--alpha is only for --sample-size and --power"},
        {"--columns p1 --alternative less", "--alternative is only for --sample-size and --power"},
        {"--methods fisher", "--methods is only for --sample-size and --power"},
        {"--power --alpha", "--alpha needs a value"},
        {"--power --alpha 0.05 --alpha=0.01", "--alpha given twice"},
        {"--power --alpha 0", "invalid alpha '0': a number strictly between 0 and 1, like 0.05"},
        {"--power --alpha 1", "invalid alpha '1': a number strictly between 0 and 1, like 0.05"},
        {"--power --alpha 5%", "invalid alpha '5%': a number strictly between 0 and 1, like 0.05"},
        {"--power --alpha 1e-400", "alpha '1e-400' is too small: it must be at least 2.2250738585072014e-308"},
        {"--power --alternative both", "unknown alternative 'both': two-sided, greater or less"},
        {"--power --alternative=Greater", "unknown alternative 'Greater': two-sided, greater or less"},
        {"--power --methods exact", "unknown method 'exact' (brokval-calc --list-methods names them)"},
        {"--power --methods fisher,fisher", "method 'fisher' named twice in --methods"},
        {"--power --methods all,fisher", "--methods all cannot be combined with other names"},
        {"--power --methods fisher,", "empty method name in --methods"},
        {"--power --methods ,fisher", "empty method name in --methods"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.arguments), c.message) << c.arguments;
}

TEST(OptionsTest, PlanningModesWithTheirSettings) {
    const OptionsParse defaults = Parse("--sample-size plan.csv");
    ASSERT_TRUE(std::holds_alternative<Options>(defaults));
    const auto* sizes = std::get_if<SampleSizeRows>(&std::get<Options>(defaults).mode);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->format.level.alpha, 0.05L);
    EXPECT_EQ(sizes->format.level.alternative, planning::Alternative::TwoSided);
    EXPECT_EQ(sizes->format.methods, AllPlanningMethods());
    EXPECT_EQ(std::get<Options>(defaults).files, std::vector<std::string>{"plan.csv"});

    const OptionsParse given = Parse("--methods=z_exact,normal --power --alpha .01 --alternative less");
    ASSERT_TRUE(std::holds_alternative<Options>(given));
    const auto* power = std::get_if<PowerRows>(&std::get<Options>(given).mode);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->format.level.alpha, 0.01L);
    EXPECT_EQ(power->format.level.z, 2.326347874040841);  // one-sided: the quantile at 0.99
    EXPECT_EQ(power->format.methods, (std::vector<const planning::PlanningMethod*>{
                                         planning::FindPlanningMethod("z_exact"), planning::FindPlanningMethod("normal")}));
    EXPECT_TRUE(std::holds_alternative<ShowText>(std::get<Options>(Parse("--list-methods")).mode));
}

}  // namespace
}  // namespace brokval
