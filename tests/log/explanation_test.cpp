#include "log/explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace brokval {
namespace {

TEST(ExplanationText, EveryLineHasItsLength) {
    // The lengths catch a lost or doubled blank, which is easy to miss when
    // reading the text itself.
    constexpr std::array<std::size_t, 37> kLengths = {
        25, 30, 20, 31, 19, 0,  25, 28, 19, 0,  21, 23, 25, 21, 23, 25, 0,  28, 24,
        30, 25, 27, 0,  23, 10, 29, 23, 19, 0,  25, 26, 4,  27, 27, 22, 0,  0,
    };
    const auto& text = ExplanationText();
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(text[i].size(), kLengths[i]) << "line " << i + 1 << ": \"" << text[i] << "\"";
        EXPECT_TRUE(std::all_of(text[i].begin(), text[i].end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << "line " << i + 1 << " is not printable ASCII";
    }
}

TEST(ExplanationText, BlanksThatAreEasyToGetWrong) {
    const auto& text = ExplanationText();
    const struct {
        std::size_t line;
        std::string_view text;
    } cases[] = {
        {3, "summen  Xp1=X11+X21."},
        {8, "sandsynligheden, p,  for at "},
        {11, "Gruppe 1 :   X11/Xp1 "},
        {14, "Gruppe 2:    X12/Xp2 "},
        {24, "   (X11/Xp1 - X12/Xp2) "},
        {26, "    sqrt( (X11+X12)/(Xp1+Xp2)"},
        {30, "Cohens d er beregnet ved "},
    };
    for (const auto& c : cases) EXPECT_EQ(text[c.line - 1], c.text) << "line " << c.line;
}

TEST(ExplanationBlock, HeadingEmptyLineTextEmptyLine) {
    const auto& block = ExplanationBlock();
    const auto& text = ExplanationText();
    EXPECT_EQ(block[0], "Beskrivelse af beregningerne");
    EXPECT_EQ(block[1], "");
    EXPECT_TRUE(std::equal(text.begin(), text.end(), block.begin() + 2));
    EXPECT_EQ(block[39], "");
    // So the block ends with three empty lines after the last formula line.
    EXPECT_EQ(block[36], "(X22/Xp2))/(Xp1+Xp2) )");
}

}  // namespace
}  // namespace brokval
