#include "calc/count_completion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace brokval {

std::ostream& operator<<(std::ostream& os, const CountTable& t) {
    return os << '{' << t.X11 << ' ' << t.X12 << ' ' << t.X21 << ' ' << t.X22 << ' ' << t.Xp1 << ' ' << t.Xp2 << '}';
}
std::ostream& operator<<(std::ostream& os, const WriteBack& w) {
    return os << "Edit" << static_cast<int>(w.field) + 1 << "=\"" << w.text << '"';
}

namespace {

using F = CountField;

struct CompletionCase {
    const char* name;
    // Field texts in the order Edit1 .. Edit6 (X11, X12, X21, X22, Xp1, Xp2).
    std::array<std::string, 6> fields;
    CountTable table;
    std::vector<WriteBack> writeBacks;
    bool error;
};

std::ostream& operator<<(std::ostream& os, const CompletionCase& c) { return os << c.name; }

class CompleteCountTableTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompleteCountTableTest, CompletesOrRejects) {
    const CompletionCase& c = GetParam();
    const CountFieldTexts texts{c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4], c.fields[5]};
    const CountCompletion result = CompleteCountTable(texts);
    EXPECT_EQ(result.table, c.table);
    EXPECT_EQ(std::vector<WriteBack>(result.writeBacks.begin(), result.writeBacks.begin() + result.writeBackCount),
              c.writeBacks);
    EXPECT_EQ(result.dataEntryError, c.error);
}

// Fields: X11 (Edit1), X12 (Edit2), X21 (Edit3), X22 (Edit4), Xp1 (Edit5), Xp2 (Edit6).
INSTANTIATE_TEST_SUITE_P(
    Tables, CompleteCountTableTest,
    ::testing::Values(
        CompletionCase{"TypicalUse", {"40", "30", "60", "", "", "100"}, {40, 30, 60, 70, 100, 100},
                       {{F::Edit5, "100"}, {F::Edit4, "70"}}, false},
        CompletionCase{"AllThreeGivenAndConsistent", {"40", "30", "60", "70", "100", "100"}, {40, 30, 60, 70, 100, 100},
                       {}, false},
        CompletionCase{"DerivedCategoryOneOfZeroFails", {"", "1", "60", "1", "60", ""}, {0, 1, 60, 1, 60, 2},
                       {{F::Edit6, "2"}}, true},
        CompletionCase{"TypedZeroPassesTheSumTest", {"0", "1", "60", "1", "60", ""}, {0, 1, 60, 1, 60, 2},
                       {{F::Edit6, "2"}}, false},
        CompletionCase{"DerivedTotalOfZeroIsAccepted", {"0", "3", "0", "4", "", ""}, {0, 3, 0, 4, 0, 7},
                       {{F::Edit5, "0"}, {F::Edit6, "7"}}, false},
        CompletionCase{"NegativeDerivedCountIsStored", {"", "1", "70", "1", "50", ""}, {-20, 1, 70, 1, 50, 2},
                       {{F::Edit6, "2"}}, true},
        CompletionCase{"TypedNegativeCountsAsMissing", {"-5", "1", "3", "1", "10", ""}, {7, 1, 3, 1, 10, 2},
                       {{F::Edit1, "7"}, {F::Edit6, "2"}}, false},
        CompletionCase{"SumTestFails", {"40", "1", "60", "1", "99", ""}, {40, 1, 60, 1, 99, 2}, {{F::Edit6, "2"}},
                       true},
        CompletionCase{"DerivedCategoryTwo", {"3", "1", "", "1", "10", ""}, {3, 1, 7, 1, 10, 2},
                       {{F::Edit3, "7"}, {F::Edit6, "2"}}, false},
        CompletionCase{"DerivedCategoryTwoOfZeroFails", {"10", "1", "", "1", "10", ""}, {10, 1, 0, 1, 10, 2},
                       {{F::Edit6, "2"}}, true},
        CompletionCase{"OnlyOneFieldOfAGroup", {"40", "1", "", "1", "", ""}, {40, 1, -1, 1, -1, 2},
                       {{F::Edit6, "2"}}, true},
        CompletionCase{"OnlyTheTotal", {"", "1", "", "1", "10", ""}, {-1, 1, -1, 1, 10, 2}, {{F::Edit6, "2"}}, true},
        CompletionCase{"AllEmpty", {"", "", "", "", "", ""}, {-1, -1, -1, -1, -1, -1}, {}, true},
        CompletionCase{"GroupTwoStillWrittenWhenGroupOneFails", {"abc", "30", "", "", "", "100"},
                       {-1, 30, -1, 70, -1, 100}, {{F::Edit4, "70"}}, true},
        CompletionCase{"BothGroupsFail", {"1", "1", "", "", "", ""}, {1, 1, -1, -1, -1, -1}, {}, true},
        CompletionCase{"ChangedFieldAfterACalculation", {"41", "30", "60", "70", "100", "100"},
                       {41, 30, 60, 70, 100, 100}, {}, true},
        CompletionCase{"HexAndBlanks", {"$28", "  30", "0x3C", "+70", "", "100"}, {40, 30, 60, 70, 100, 100},
                       {{F::Edit5, "100"}}, false},
        CompletionCase{"LargestTotal", {"2147483646", "1", "1", "1", "", "2"}, {2147483646, 1, 1, 1, 2147483647, 2},
                       {{F::Edit5, "2147483647"}}, false},
        // A total beyond 32 bits fails the group instead of wrapping negative.
        CompletionCase{"TotalBeyond32BitsFails", {"2147483647", "1", "1", "1", "", "2"},
                       {2147483647, 1, 1, 1, -1, 2}, {}, true},
        CompletionCase{"LargestCountsAllGiven", {"2147483647", "0", "0", "0", "2147483647", "0"},
                       {2147483647, 0, 0, 0, 2147483647, 0}, {}, false}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brokval
