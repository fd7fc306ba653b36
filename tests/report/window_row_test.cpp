#include "report/window_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brokval {
namespace {

std::string Row(const CountFieldTexts& fields, RowFormat format, int* reports = nullptr) {
    std::string out;
    AppendWindowRow(out, fields, format, [reports] {
        if (reports) ++*reports;
    });
    return out;
}

const CountFieldTexts kTypicalUse{"40", "30", "60", "", "", "100"};

TEST(WindowRowTest, NumbersWithoutPadding) {
    EXPECT_EQ(Row(kTypicalUse, RowFormat::Numbers),
              "40\t30\t60\t70\t100\t100\t0.400000\t0.096020\t0.303980\t0.496020\t0.300000\t0.089818\t0.210182\t"
              "0.389818\t0.100000\t0.132209\t-0.032209\t0.232209\t0.211\n");
}

TEST(WindowRowTest, LabelsAsTheWindowShowsThem) {
    EXPECT_EQ(Row(kTypicalUse, RowFormat::Labels),
              "40\t30\t60\t70\t100\t100\t0.400000 +- 0.096020\t[ 0.303980,\t0.496020]\t0.300000 +- 0.089818\t"
              "[ 0.210182,\t0.389818]\t0.100000 +- 0.132209\t[ -0.032209,\t0.232209]\t 0.211\n");
}

TEST(WindowRowTest, HexBitPatterns) {
    EXPECT_EQ(Row(kTypicalUse, RowFormat::Hex),
              "40\t30\t60\t70\t100\t100\t3FD999999999999A\t3FD3333333333333\t3FA91530BD7C536F\t3FA776793ED35A44\t"
              "3FB999999999999C\t3FDE5B9D136C6D96\t3FCAFC19D860616C\t3FD6666666666666\t3FB144A5172A3D8E\t"
              "3FB894C43ED0E120\t3FD3746889E56152\t3FDFBECAA94DD1E2\t3FB6FE5819BAA543\t3FCAE73A598913C5\t"
              "3FD8F2C939A1DC84\t3FC0EC3B63806F86\tBFA07DBA5ACE8AE0\t3FCDB908304D3C54\n");
}

TEST(WindowRowTest, DataEntryErrorKeepsTheCountsOfTheAttempt) {
    for (RowFormat format : {RowFormat::Numbers, RowFormat::Labels, RowFormat::Hex})
        EXPECT_EQ(Row({"", "30", "70", "", "50", "100"}, format),
                  "-20\t30\t70\t70\t50\t100\tFejl i data indtastningen\n");
}

TEST(WindowRowTest, DomainErrorsAreReportedAndTheRowStillWritten) {
    int reports = 0;
    EXPECT_EQ(Row({"0", "3", "0", "7", "", ""}, RowFormat::Numbers, &reports),
              "0\t3\t0\t7\t0\t10\t-NAN\t+NAN\t+NAN\t+NAN\t0.300000\t0.284031\t0.015969\t0.584031\t-NAN\t+INF\t-NAN\t"
              "-NAN\t+NAN\n");
    EXPECT_EQ(reports, 2);
}

TEST(WindowRowTest, HeadersNameEveryColumn) {
    for (RowFormat format : {RowFormat::Numbers, RowFormat::Labels, RowFormat::Hex}) {
        const std::string header = WindowRowHeader(format);
        const std::string row = Row(kTypicalUse, format);
        EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), std::count(row.begin(), row.end(), '\t'));
        EXPECT_EQ(header.substr(0, 24), "X11\tX12\tX21\tX22\tXp1\tXp2\t");
    }
}

}  // namespace
}  // namespace brokval
