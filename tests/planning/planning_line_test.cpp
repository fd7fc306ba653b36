#include "planning/planning_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brokval::planning {
namespace {

struct SampleSizeCase {
    std::string line;
    LineStatus status;
    std::string message;
};

TEST(PlanningLineTest, SampleSizeLinesAndTheirMessages) {
    const std::vector<SampleSizeCase> cases = {
        {"0.3,0.2,0.8", LineStatus::Read, ""},
        {"0.3,0.2,0.8,2\r", LineStatus::Read, ""},
        {" 0.3 , 0.2,\t0.8 ", LineStatus::Read, ""},
        {"0,1,0.5,1e-3", LineStatus::Read, ""},
        {"", LineStatus::Blank, ""},
        {"  \t", LineStatus::Blank, ""},
        {"# p1,p2,power", LineStatus::Blank, ""},
        {"0.3,0.2", LineStatus::Invalid,
         "expected 3 or 4 comma-separated fields p1,p2,power[,ratio], found 2; line skipped"},
        {"0.3,0.2,0.8,1,", LineStatus::Invalid,
         "expected 3 or 4 comma-separated fields p1,p2,power[,ratio], found 5; line skipped"},
        {"abc,0.2,0.8", LineStatus::Invalid, "p1 is not a number: 'abc'; line skipped"},
        {"0.3,,0.8", LineStatus::Invalid, "p2 is not a number: ''; line skipped"},
        {"0.3,0.2x,0.8", LineStatus::Invalid, "p2 is not a number: '0.2x'; line skipped"},
        {"nan,0.2,0.8", LineStatus::Invalid, "p1 is not a number: 'nan'; line skipped"},
        {"1.5,0.2,0.8", LineStatus::Invalid, "p1 is outside [0, 1]: '1.5'; line skipped"},
        {"0.3,-0.1,0.8", LineStatus::Invalid, "p2 is outside [0, 1]: '-0.1'; line skipped"},
        {"0.3,0.2,1", LineStatus::Invalid, "power is outside (0, 1): '1'; line skipped"},
        {"0.3,0.2,0", LineStatus::Invalid, "power is outside (0, 1): '0'; line skipped"},
        {"0.3,0.2,0.8,0", LineStatus::Invalid, "ratio is not a positive number: '0'; line skipped"},
        {"0.3,0.2,0.8,-2", LineStatus::Invalid, "ratio is not a positive number: '-2'; line skipped"},
        {"0.3,0.2,0.8,inf", LineStatus::Invalid, "ratio is not a positive number: 'inf'; line skipped"},
        {"0.3,0.2,0.8,", LineStatus::Invalid, "ratio is not a positive number: ''; line skipped"},
        // The text is quoted safely, and every number has the one decimal reader's exponent limit.
        {"0.3,0.2\x1b[2J,0.8", LineStatus::Invalid, "p2 is not a number: '0.2\\x1b[2J'; line skipped"},
        {"0e100001,0.2,0.8", LineStatus::Invalid, "p1 is not a number: '0e100001'; line skipped"},
        {"0e100000,0.2,0.8", LineStatus::Read, ""},
        {"0.3,0.2,0.8,1e100001", LineStatus::Invalid, "ratio is not a positive number: '1e100001'; line skipped"},
    };
    for (const SampleSizeCase& c : cases) {
        const SampleSizeLine read = ReadSampleSizeLine(c.line);
        EXPECT_EQ(read.status, c.status) << c.line;
        EXPECT_EQ(read.message, c.message) << c.line;
    }
}

TEST(PlanningLineTest, SampleSizeLineKeepsItsValuesAndTexts) {
    const SampleSizeLine read = ReadSampleSizeLine(" 0.30,0.2,0.8 ,1.5");
    ASSERT_EQ(read.status, LineStatus::Read);
    EXPECT_EQ(read.p.p1, 0.3);
    EXPECT_EQ(read.p.p2, 0.2);
    EXPECT_EQ(read.power, 0.8);
    EXPECT_EQ(read.ratio.value(), 1.5);
    EXPECT_EQ(read.texts[0], "0.30");
    EXPECT_EQ(read.texts[2], "0.8");
    EXPECT_EQ(read.texts[3], "1.5");
    EXPECT_EQ(ReadSampleSizeLine("0.3,0.2,0.8").texts[3], "1");
}

struct PowerCase {
    std::string line;
    LineStatus status;
    std::string message;
};

TEST(PlanningLineTest, PowerLinesAndTheirMessages) {
    const std::vector<PowerCase> cases = {
        {"0.5,0.75,50,50", LineStatus::Read, ""},
        {"0,1,1,2147483647", LineStatus::Read, ""},
        {"#", LineStatus::Blank, ""},
        {"0.5,0.75,50", LineStatus::Invalid, "expected 4 comma-separated fields p1,p2,n1,n2, found 3; line skipped"},
        {"0.5,2,50,50", LineStatus::Invalid, "p2 is outside [0, 1]: '2'; line skipped"},
        {"0.5,0.75,0,50", LineStatus::Invalid, "n1 is not a whole number from 1 to 2147483647: '0'; line skipped"},
        {"0.5,0.75,-5,50", LineStatus::Invalid, "n1 is not a whole number from 1 to 2147483647: '-5'; line skipped"},
        {"0.5,0.75,50,2.5", LineStatus::Invalid, "n2 is not a whole number from 1 to 2147483647: '2.5'; line skipped"},
        {"0.5,0.75,50,1e3", LineStatus::Invalid, "n2 is not a whole number from 1 to 2147483647: '1e3'; line skipped"},
        {"0.5,0.75,50,2147483648", LineStatus::Invalid,
         "n2 is not a whole number from 1 to 2147483647: '2147483648'; line skipped"},
        {"0.5,0.75,99999999999999999999,5", LineStatus::Invalid,
         "n1 is not a whole number from 1 to 2147483647: '99999999999999999999'; line skipped"},
    };
    for (const PowerCase& c : cases) {
        const PowerLine read = ReadPowerLine(c.line);
        EXPECT_EQ(read.status, c.status) << c.line;
        EXPECT_EQ(read.message, c.message) << c.line;
    }
    const PowerLine read = ReadPowerLine("0.5,0.75, 50,2147483647");
    EXPECT_EQ(read.n.n1, 50);
    EXPECT_EQ(read.n.n2, 2147483647);
    EXPECT_EQ(read.texts[2], "50");
}

}  // namespace
}  // namespace brokval::planning
