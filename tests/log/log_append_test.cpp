#include "log/log_append.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "log/explanation.h"
#include "log/result_block.h"

namespace brokval {
namespace {

template <typename Lines>
void AppendAll(std::string& log, const Lines& lines) {
    for (const auto& line : lines) AppendLogLine(log, line);
}

template <typename Lines>
std::string EachEndedByABreak(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) (text += line) += '\n';
    return text;
}

TEST(AppendLogLine, RuleForEachKindOfEnd) {
    const struct {
        const char* log;
        const char* line;
        const char* after;
    } cases[] = {
        {"", "L", "L\n"},
        {"", "", "\n"},
        {"a\n", "L", "a\nL\n"},
        {"a\n\n", "", "a\n\n\n"},
        // The user typed after the last break: the line starts a new line and
        // the log still ends open.
        {"a\ntyped", "L", "a\ntyped\nL"},
        {"typed", "", "typed\n"},  // an empty line only ends the open line
        {"typed ", " L ", "typed \n L "},
    };
    for (const auto& c : cases) {
        std::string log = c.log;
        AppendLogLine(log, c.line);
        EXPECT_EQ(log, c.after) << "log \"" << c.log << "\" + \"" << c.line << "\"";
        // The piece a text control inserts at its end gives the same text.
        EXPECT_EQ(c.log + LogAppendPiece(LogEndsOpen(c.log), c.line), c.after);
    }
}

TEST(AppendLogLine, TwoResultBlocksBackToBack) {
    const auto block = ResultBlock({40, 30, 60, 70, 100, 100}, {});
    std::string log;
    AppendAll(log, block);
    AppendAll(log, block);
    EXPECT_EQ(log, EachEndedByABreak(block) + EachEndedByABreak(block));
}

TEST(AppendLogLine, ResultBlockAfterTypedText) {
    const auto block = ResultBlock({}, {});
    std::string log = "notes";
    AppendAll(log, block);
    std::string expected = "notes";
    for (const auto& line : block) (expected += '\n') += line;
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(LogEndsOpen(log));
}

TEST(AppendLogLine, ExplanationThenResultBlock) {
    const auto block = ResultBlock({}, {});
    std::string log;
    AppendAll(log, ExplanationBlock());
    AppendAll(log, block);
    const std::string explanation = EachEndedByABreak(ExplanationBlock());
    EXPECT_TRUE(explanation.ends_with(")\n\n\n\n"));
    EXPECT_EQ(log, explanation + EachEndedByABreak(block));
}

TEST(AppendLogLine, ExplanationAfterTypedText) {
    // The heading starts a new line; the empty line after it only ends the
    // heading's line, so the text follows the heading directly.
    std::string log = "notes";
    AppendAll(log, ExplanationBlock());
    EXPECT_EQ(log, "notes\nBeskrivelse af beregningerne\n" + EachEndedByABreak(ExplanationText()) + "\n");
}

}  // namespace
}  // namespace brokval
