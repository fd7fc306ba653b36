#include "cli/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "cli/column_list.h"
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
        {"--level 0.9", "--level is only for --columns, --pool, --paired and --plot (the window's results keep z = 1.96)"},
        {"--level 0.9 --labels",
         "--level is only for --columns, --pool, --paired and --plot (the window's results keep z = 1.96)"},
        {"--pool --columns p1", "--pool cannot be combined with --columns"},
        {"--labels --pool", "--pool cannot be combined with --labels"},
        {"--pool --hex", "--pool cannot be combined with --hex"},
        {"--pool --level 2", "invalid level '2': a number strictly between 0 and 1, like 0.95"},
        {"--columns p_ss_bb --gamma 0.5", "invalid gamma '0.5': a number strictly between 0 and 0.5, like 0.0001"},
        {"--columns p_ss_bb --gamma 0", "invalid gamma '0': a number strictly between 0 and 0.5, like 0.0001"},
        {"--columns p_ss_bb --gamma -1e-4", "invalid gamma '-1e-4': a number strictly between 0 and 0.5, like 0.0001"},
        {"--columns p_ss_bb --gamma 1e-4x", "invalid gamma '1e-4x': a number strictly between 0 and 0.5, like 0.0001"},
        {"--pool --gamma 0.001", "--gamma is only for --columns"},
        {"--power --gamma 0.001", "--gamma is only for --columns"},
        {"--plot", "--plot needs a value"},
        {"--plot a.svg --plot b.svg", "--plot given twice"},
        {"--plot forest.jpg", "cannot tell the format of --plot 'forest.jpg': name it .svg, .pdf or .png"},
        {"--plot forest", "cannot tell the format of --plot 'forest': name it .svg, .pdf or .png"},
        {"--measure rr", "--measure is only for --columns, --sample-size, --power and --plot"},
        {"--pool --interval rr", "--interval is only for --plot"},
        {"--favours a,b", "--favours is only for --plot"},
        {"--plot f.svg --favours worse", "--favours wants two labels, LEFT,RIGHT: 'worse'"},
        {"--plot f.svg --favours a,b,c", "--favours wants two labels, LEFT,RIGHT: 'a,b,c'"},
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
        {"--columns newcombe,newcombe_hi", "column 'newcombe_hi' named twice in --columns"},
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
        {"--threads 0", "invalid thread count '0': a whole number from 1 to 1024, like 4"},
        {"--pool --threads 1025", "invalid thread count '1025': a whole number from 1 to 1024, like 4"},
        {"--power --threads=-2", "invalid thread count '-2': a whole number from 1 to 1024, like 4"},
        {"--threads 4x", "invalid thread count '4x': a whole number from 1 to 1024, like 4"},
        {"--threads 4 --threads 4", "--threads given twice"},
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

Options OptionsOf(const OptionsParse& parse) {
    const auto* options = std::get_if<Options>(&parse);
    EXPECT_NE(options, nullptr) << std::get<UsageError>(parse).message;
    return options ? *options : Options{};
}

std::string_view ModeOf(const std::string& line) {
    const Options options = OptionsOf(Parse(line));
    return options.mode ? options.mode->name : "(none)";
}

TEST(OptionsTest, ModesAndFiles) {
    const Options options = OptionsOf(Parse("a.csv --columns=or_hi,p1 --level 0.99 - -- --hex"));
    EXPECT_EQ(options.settings.files, (std::vector<std::string>{"a.csv", "-", "--hex"}));
    EXPECT_EQ(options.mode->name, "--columns");
    EXPECT_EQ(options.settings.columns.columns(),
              (std::vector<std::size_t>{*stats::FindColumn("or_hi"), *stats::FindColumn("p1")}));
    EXPECT_EQ(options.settings.methods.level.alpha, 0.01);
    EXPECT_EQ(options.settings.methods.gamma, 1e-4);
    EXPECT_EQ(OptionsOf(Parse("--columns p_ss_bb --gamma 0.001")).settings.methods.gamma, 0.001);
    EXPECT_EQ(OptionsOf(Parse("--columns p_ss_bb --gamma=0.4999")).settings.methods.gamma, 0.4999);

    // The later mode row refines the earlier: what a run with several mode
    // options is, before it is told what cannot be combined.
    for (const auto& [arguments, mode] : {std::pair{"", ""}, std::pair{"--labels", "--labels"},
                                          std::pair{"--hex --hex", "--hex"}, std::pair{"--label --pool", "--pool"},
                                          std::pair{"--power", "--power"}, std::pair{"--sample-size", "--sample-size"}})
        EXPECT_EQ(ModeOf(arguments), mode) << arguments;
    // A text to show ends the reading of the arguments.
    const Options help = OptionsOf(Parse("--help --nonsense"));
    ASSERT_NE(help.text, nullptr);
    EXPECT_EQ(help.text->name, "--help");
    EXPECT_EQ(help.mode, nullptr);
}

TEST(OptionsTest, PoolLabelAndPlot) {
    const Options pooled = OptionsOf(Parse("--label --pool --level 0.9 a.csv"));
    EXPECT_TRUE(pooled.settings.labelled);
    EXPECT_EQ(pooled.mode->name, "--pool");
    EXPECT_EQ(pooled.settings.methods.level.level, 0.9);
    EXPECT_FALSE(pooled.settings.plot);
    EXPECT_EQ(pooled.settings.files, std::vector<std::string>{"a.csv"});

    // The plot goes with any table mode; by default the odds ratio with its
    // recommended interval at the run's one level.
    const Options plotted = OptionsOf(Parse("--columns p1 --level=0.99 --plot=Forest.PDF"));
    EXPECT_FALSE(plotted.settings.labelled);
    ASSERT_TRUE(plotted.settings.plot);
    EXPECT_EQ(plotted.settings.plot->file, "Forest.PDF");
    EXPECT_EQ(plotted.settings.plot->format, plot::FileFormat::Pdf);
    EXPECT_EQ(plotted.settings.plot->measure, stats::Measure::OddsRatio);
    ASSERT_NE(plotted.settings.plot->interval, nullptr);
    EXPECT_EQ(plotted.settings.plot->interval->name, "or_mn");
    EXPECT_EQ(plotted.settings.methods.level.level, 0.99);

    const Options chosen = OptionsOf(Parse("--plot f.png --measure rd --interval wald --level 0.8"));
    EXPECT_EQ(chosen.settings.plot->measure, stats::Measure::RiskDifference);
    EXPECT_EQ(chosen.settings.plot->interval->name, "wald");
    EXPECT_EQ(chosen.settings.methods.level.level, 0.8);
    EXPECT_EQ(chosen.mode->name, "");
}

TEST(OptionsTest, ThePlotDrawsEachMeasuresScoreIntervalUnlessTold) {
    for (const auto& [measure, interval] :
         {std::pair{"rd", "mn"}, std::pair{"rr", "rr_mn"}, std::pair{"or", "or_mn"}}) {
        const Options options = OptionsOf(Parse(std::string("--plot f.svg --measure ") + measure));
        ASSERT_TRUE(options.settings.plot) << measure;
        EXPECT_EQ(options.settings.plot->interval->name, interval) << measure;
    }
}

// The usage lines come from the mode rows, the text options from their rows.
TEST(OptionsTest, UsageLinesOfEveryMode) {
    EXPECT_EQ(UsageLines(),
              "Usage: brokval-calc [--label] [--labels | --hex] [PLOT] [FILE...]\n"
              "       brokval-calc [--label] --columns LIST [--level L] [--gamma G] [TESTS]\n"
              "                    [PLOT] [FILE...]\n"
              "       brokval-calc [--label] --pool [--level L] [PLOT] [FILE...]\n"
              "       brokval-calc --sample-size | --power [--alpha A] [TESTS]\n"
              "                    [--methods LIST] [FILE...]\n"
              "       brokval-calc [--label] --paired [--columns LIST] [--level L]\n"
              "                    [--alternative ALT] [FILE...]\n"
              "       brokval-calc --paired --sample-size | --power [--alpha A]\n"
              "                    [--alternative ALT] [--methods LIST] [FILE...]\n"
              "       brokval-calc --list-columns | --list-methods | --version | --help\n");
}

TEST(OptionsTest, AllColumnsInTheTableOrder) {
    const ColumnListParse all = ParseColumnList("all");
    ASSERT_TRUE(all.selection);
    ASSERT_EQ(all.selection->columns().size(), stats::kColumnCount);
    for (std::size_t i = 0; i < stats::kColumnCount; ++i) EXPECT_EQ(all.selection->columns()[i], i);
}

// A method's name stands for its columns, in the table's order, where it
// names no column itself: "rr" is the estimate alone.
TEST(OptionsTest, AMethodsNameStandsForItsColumns) {
    const auto names = []<typename Catalogue>(const auto& parse, const Catalogue&) {
        std::string text;
        for (const std::size_t column : parse.selection->columns())
            text += (text.empty() ? "" : ",") + std::string(Catalogue::kColumns[column].name());
        return text;
    };
    const ColumnListParse mn = ParseColumnList("p1,mn,rr");
    ASSERT_TRUE(mn.selection) << mn.error;
    EXPECT_EQ(names(mn, stats::IndependentColumns{}), "p1,mn_lo,mn_hi,rr");
    const PairedColumnListParse tango = ParsePairedColumnList("tango");
    ASSERT_TRUE(tango.selection) << tango.error;
    EXPECT_EQ(names(tango, stats::PairedColumns{}), "tango_lo,tango_hi");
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
        {"--power --level 0.9", "--level is only for --columns, --pool, --paired and --plot (--power takes --alpha)"},
        {"--alpha 0.05", "--alpha is only for --sample-size, --power and --paired"},
        {"--pool --alternative less", "--alternative is only for --columns, --sample-size, --power and --paired"},
        {"--methods fisher", "--methods is only for --sample-size, --power and --paired"},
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
    const Options defaults = OptionsOf(Parse("--sample-size plan.csv"));
    EXPECT_EQ(defaults.mode->name, "--sample-size");
    EXPECT_EQ(defaults.settings.alpha, 0.05L);
    EXPECT_EQ(defaults.settings.methods.alternative, stats::Alternative::TwoSided);
    EXPECT_EQ(defaults.settings.planningMethods, planning::AllPlanningMethods());
    EXPECT_EQ(defaults.settings.files, std::vector<std::string>{"plan.csv"});

    const Options given = OptionsOf(Parse("--methods=z_exact,normal --power --alpha .01 --alternative less"));
    EXPECT_EQ(given.mode->name, "--power");
    EXPECT_EQ(given.settings.alpha, 0.01L);
    EXPECT_EQ(given.settings.methods.alternative, stats::Alternative::Less);
    EXPECT_EQ(given.settings.planningMethods,
              (std::vector<const planning::PlanningMethod*>{planning::FindPlanningMethod("z_exact"),
                                                            planning::FindPlanningMethod("normal")}));
    const Options list = OptionsOf(Parse("--list-methods"));
    ASSERT_NE(list.text, nullptr);
    EXPECT_EQ(list.text->name, "--list-methods");
}

// The hypothesis options: each value read against its measure, the
// defaults they take, and the planning methods that plan the design.
TEST(OptionsTest, HypothesisUsageErrorsNameTheirCulprit) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--pool --null -0.1", "--null is only for --columns, --sample-size and --power"},
        {"--labels --equivalence -0.1,0.1", "--equivalence is only for --columns, --sample-size and --power"},
        {"--columns p_score --null", "--null needs a value"},
        {"--columns p_score --null 5%", "invalid null value '5%': a number, like -0.1"},
        {"--columns p_score --null inf --measure rr", "invalid null value 'inf': a number, like -0.1"},
        {"--columns p_score --null -1", "null value '-1' is out of range for rd: strictly between -1 and 1"},
        {"--columns p_score --measure rd --null 1", "null value '1' is out of range for rd: strictly between -1 and 1"},
        {"--columns p_score --measure or --null 0", "null value '0' is out of range for or: above 0"},
        {"--columns p_score --null 0.1",
         "--null '0.1' without --measure: name the measure with --measure rd, rr or or (rd is taken only for a null "
         "up to 0)"},
        {"--power --null 1.25",
         "--null '1.25' without --measure: name the measure with --measure rd, rr or or (rd is taken only for a null "
         "up to 0)"},
        {"--columns p_tost --equivalence 0.1", "invalid equivalence margins '0.1': LO,HI, like -0.1,0.1"},
        {"--columns p_tost --equivalence -0.1,", "invalid equivalence margins '-0.1,': LO,HI, like -0.1,0.1"},
        {"--columns p_tost --equivalence 0.2,-0.2", "equivalence margins '0.2,-0.2': LO must be below HI"},
        {"--columns p_tost --equivalence 0.1,0.1", "equivalence margins '0.1,0.1': LO must be below HI"},
        {"--columns p_tost --equivalence 0.1,0.3", "equivalence margins '0.1,0.3' for rd must lie either side of 0"},
        {"--columns p_tost --measure rr --equivalence 0.5,0.9",
         "equivalence margins '0.5,0.9' for rr must lie either side of 1"},
        {"--columns p_tost --equivalence -1.5,0.2", "equivalence margin '-1.5' is out of range for rd: strictly between -1 and 1"},
        {"--columns p_tost --measure or --equivalence 0,2", "equivalence margin '0' is out of range for or: above 0"},
        {"--columns p_tost --equivalence 0.8,1.25",
         "--equivalence '0.8,1.25' without --measure: name the measure with --measure rr or or (rd is taken only for "
         "margins either side of 0)"},
        {"--columns p_tost --equivalence -0.2,0.2 --null -0.1",
         "--equivalence tests both margins: it takes no --null and no one-sided --alternative"},
        {"--sample-size --equivalence -0.2,0.2 --alternative less",
         "--equivalence tests both margins: it takes no --null and no one-sided --alternative"},
        {"--sample-size --null -0.1 --methods wald,normal",
         "method 'normal' plans only p1 = p2: with --null or --equivalence use wald, score or score_exact"},
        {"--power --measure rr --equivalence 0.8,1.25 --methods z_exact",
         "method 'z_exact' plans only p1 = p2: with --null or --equivalence use wald, score or score_exact"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.arguments), c.message) << c.arguments;
}

TEST(OptionsTest, HypothesisOptionsWithTheirDefaults) {
    const std::vector<const planning::PlanningMethod*> margin{planning::FindPlanningMethod("wald"),
                                                              planning::FindPlanningMethod("score"),
                                                              planning::FindPlanningMethod("score_exact")};
    const Options rd = OptionsOf(Parse("--sample-size --null -0.1 --alternative greater"));
    EXPECT_EQ(rd.settings.methods.measure, stats::Measure::RiskDifference);
    EXPECT_EQ(rd.settings.methods.NullValue(), -0.1);
    EXPECT_EQ(rd.settings.methods.alternative, stats::Alternative::Greater);
    EXPECT_EQ(rd.settings.planningMethods, margin);

    const Options rr = OptionsOf(Parse("--power --equivalence=0.8,1.25 --measure rr --methods score"));
    ASSERT_TRUE(rr.settings.methods.equivalence);
    EXPECT_EQ(rr.settings.methods.equivalence->lo, 0.8);
    EXPECT_EQ(rr.settings.methods.equivalence->hi, 1.25);
    EXPECT_EQ(rr.settings.planningMethods, std::vector<const planning::PlanningMethod*>{margin[1]});

    // The null of no difference, given, is still planned by every method.
    const Options atNoDifference = OptionsOf(Parse("--power --measure or --null 1"));
    EXPECT_EQ(atNoDifference.settings.planningMethods, planning::AllPlanningMethods());
    EXPECT_TRUE(atNoDifference.settings.methods.NullIsNoDifference());

    // One word for the plot and the tests.
    const Options plotted = OptionsOf(Parse("--columns p_score --plot f.svg --measure rr --null 0.8"));
    ASSERT_TRUE(plotted.settings.plot);
    EXPECT_EQ(plotted.settings.plot->measure, stats::Measure::RiskRatio);
    EXPECT_EQ(plotted.settings.methods.measure, stats::Measure::RiskRatio);
}

}  // namespace
}  // namespace brokval
