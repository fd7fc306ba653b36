#include "cli/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/column_list.h"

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
        {"--label", "unknown option '--label'"},
        {"--columns:p1", "unknown option '--columns:p1'"},
        {"--labels --hex", "--labels cannot be combined with --hex"},
        {"--columns p1 --labels", "--columns cannot be combined with --labels"},
        {"--hex --columns p1", "--columns cannot be combined with --hex"},
        {"--level 0.9", "--level is only for --columns (the window's results keep z = 1.96)"},
        {"--level 0.9 --labels", "--level is only for --columns (the window's results keep z = 1.96)"},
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

TEST(OptionsTest, AllColumnsInTheTableOrder) {
    const ColumnListParse all = ParseColumnList("all");
    ASSERT_TRUE(all.selection);
    ASSERT_EQ(all.selection->columns().size(), stats::kColumnCount);
    for (std::size_t i = 0; i < stats::kColumnCount; ++i) EXPECT_EQ(all.selection->columns()[i], i);
}

}  // namespace
}  // namespace brokval
