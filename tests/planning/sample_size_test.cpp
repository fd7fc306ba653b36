// The sample size's rules beyond the reference tables: when there is none,
// the exact search's limit, and why the exact search tries every size.
#include "planning/sample_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "planning/limit_message.h"

namespace brokval::planning {
namespace {

const TestLevel kTwoSided = MakeTestLevel(0.05L, Alternative::TwoSided);

SampleSize Search(const char* method, Proportions p, double target, const char* ratio = "1",
                  const TestLevel& level = kTwoSided) {
    return FindSampleSize(*FindPlanningMethod(method), p, target, *SizeRatio::Parse(ratio), level);
}

TEST(SampleSizeTest, NoneWhenTheProportionsAreEqual) {
    for (const PlanningMethod& method : kPlanningMethods)
        EXPECT_EQ(FindSampleSize(method, {0.4, 0.4}, 0.8, SizeRatio(), kTwoSided).outcome,
                  SampleSizeOutcome::NoDifference)
            << method.name;
}

// A one-sided test against the direction of p1 - p2 loses power as n grows.
TEST(SampleSizeTest, NormalTheoryNeverReachesAgainstTheDirectionOfTheDifference) {
    const TestLevel less = MakeTestLevel(0.05L, Alternative::Less);
    for (const char* method : {"normal", "normal_cc", "arcsine"})
        EXPECT_EQ(Search(method, {0.3, 0.2}, 0.8, "1", less).outcome, SampleSizeOutcome::NotReached) << method;
}

// n2 = ceil(0.3 n1) and the pooled variance make the power dip at small
// sizes: 0.0689 at n1 = 3, short of 0.06 at 4 and 5, so halving from a
// doubling would miss 3.
TEST(SampleSizeTest, NormalTheoryTriesEverySmallSize) {
    const TestLevel level = MakeTestLevel(0.01L, Alternative::TwoSided);
    const SampleSize found = Search("normal", {0.01, 0.05}, 0.06, "0.3", level);
    EXPECT_EQ(found.sizes.n1, 3);
    EXPECT_EQ(found.sizes.n2, 1);
    EXPECT_LT(NormalPower({0.01, 0.05}, {5, 2}, level), 0.06);
    // Against the direction of p1 - p2 the power falls with n, but 3 reaches 0.03.
    const SampleSize against = Search("normal", {0.01, 0.05}, 0.03, "0.3", MakeTestLevel(0.01L, Alternative::Greater));
    EXPECT_EQ(against.sizes.n1, 3);
}

// p1 = 0 and p2 = 1 leave the normal approximation without variance.
TEST(SampleSizeTest, NoneWhereThePowerIsNotAvailable) {
    EXPECT_TRUE(std::isnan(NormalPower({0, 1}, {10, 10}, kTwoSided)));
    EXPECT_EQ(Search("normal", {0, 1}, 0.8).outcome, SampleSizeOutcome::NotReached);
    const SampleSize arcsine = Search("arcsine", {0, 1}, 0.8);
    EXPECT_EQ(arcsine.sizes.n1, 2);
}

// n2 = ceil(1e9 n1) exceeds 2^31 - 1 from n1 = 3 on.
TEST(SampleSizeTest, NoneWhenTheSecondGroupOutgrowsTheLargestCount) {
    EXPECT_EQ(Search("normal", {0.5, 0.51}, 0.99, "1e9").outcome, SampleSizeOutcome::NotReached);
    const SampleSize reached = Search("normal", {0.3, 0.2}, 0.05, "1e9");
    ASSERT_EQ(reached.outcome, SampleSizeOutcome::Found);
    EXPECT_EQ(reached.sizes.n2, 1000000000 * reached.sizes.n1);
}

TEST(SampleSizeTest, ExactSearchStopsAtItsLimit) {
    // n2 = 100 n1 passes 2000 at n1 = 21 before the power is reached.
    EXPECT_EQ(Search("fisher", {0.3, 0.2}, 0.8, "100").outcome, SampleSizeOutcome::BeyondLimit);
    EXPECT_EQ(Search("z_exact", {0.3, 0.2}, 0.8, "100").outcome, SampleSizeOutcome::BeyondLimit);
    EXPECT_TRUE(std::isnan(FisherExactPower({0.3, 0.2}, {5001, 10}, kTwoSided)));
    EXPECT_TRUE(std::isnan(ZExactPower({0.3, 0.2}, {10, 5001}, kTwoSided)));
    EXPECT_FALSE(std::isnan(FisherExactPower({0.3, 0.2}, {5000, 5000}, kTwoSided)));
}

// The first size whose power reaches the target: a target equal to the
// power at a size is reached there, and the exact search reaches its limit
// itself, 2000 in either group.
struct FirstSizeCase {
    const char* what;
    const char* method;
    Proportions p;
    double target;  // 0: the method's own power at `expected`
    const char* ratio;
    SampleSizeOutcome outcome;
    GroupSizes expected;
};

TEST(SampleSizeTest, FirstSizeWhosePowerReachesTheTarget) {
    const FirstSizeCase cases[] = {
        {"exactly the power at 312, the first size above 0.802", "fisher", {0.3, 0.2}, 0, "1",
         SampleSizeOutcome::Found, {312, 312}},
        {"exactly the normal-theory power at 294", "normal", {0.3, 0.2}, 0, "1", SampleSizeOutcome::Found, {294, 294}},
        // 0.72072 at 1999 per group, 0.72110 at 2000.
        {"reached at the largest first group searched", "z_exact", {0.5, 0.46}, 0.721, "1", SampleSizeOutcome::Found,
         {2000, 2000}},
        // 0.69775 at most below 20, 0.70681 at 20 against 2000.
        {"reached at the largest second group searched", "fisher", {0.3, 0.1}, 0.7, "100", SampleSizeOutcome::Found,
         {20, 2000}},
        {"not reached within the search", "fisher", {0.3, 0.1}, 0.71, "100", SampleSizeOutcome::BeyondLimit, {0, 0}},
    };
    for (const FirstSizeCase& c : cases) {
        const PlanningMethod& method = *FindPlanningMethod(c.method);
        const double target = c.target > 0 ? c.target : method.power(c.p, c.expected, kTwoSided);
        const SampleSize found = Search(c.method, c.p, target, c.ratio);
        EXPECT_EQ(found.outcome, c.outcome) << c.what;
        if (c.outcome != SampleSizeOutcome::Found) continue;
        EXPECT_EQ(found.sizes.n1, c.expected.n1) << c.what;
        EXPECT_EQ(found.sizes.n2, c.expected.n2) << c.what;
        EXPECT_GE(found.power, target) << c.what;
    }
}

TEST(SampleSizeTest, LimitMessagesNameTheMethods) {
    const auto named = [](std::initializer_list<std::string_view> names) {
        std::vector<const PlanningMethod*> methods;
        for (const std::string_view name : names) methods.push_back(FindPlanningMethod(name));
        return methods;
    };
    EXPECT_EQ(PowerLimitMessage(named({"fisher", "z_exact"})),
              "fisher, z_exact: exact power is computed up to 5000 per group; NA");
    EXPECT_EQ(SearchLimitMessage(named({"z_exact"})),
              "z_exact: no size up to 2000 per group, the exact search's limit, reaches the power; NA");
    // Methods of different limits: each limit once, its methods together.
    EXPECT_EQ(PowerLimitMessage(named({"boschloo", "fisher", "suissa_shuster"})),
              "boschloo, suissa_shuster: exact power is computed up to 1000 per group; NA; "
              "fisher: exact power is computed up to 5000 per group; NA");
    EXPECT_EQ(SearchLimitMessage(named({"fisher", "boschloo_bb"})),
              "fisher: no size up to 2000 per group, the exact search's limit, reaches the power; NA; "
              "boschloo_bb: no size up to 500 per group, the exact search's limit, reaches the power; NA");
}

// Fisher's power at 0.3 against 0.2 is 0.80208 at 312 per group and 0.80187
// at 313: the smallest size reaching 0.802 is 312 although 313 does not.
TEST(SampleSizeTest, ExactSearchFindsTheFirstSizeOfTheSawTooth) {
    EXPECT_LT(FisherExactPower({0.3, 0.2}, {313, 313}, kTwoSided), FisherExactPower({0.3, 0.2}, {312, 312}, kTwoSided));
    const SampleSize found = Search("fisher", {0.3, 0.2}, 0.802);
    EXPECT_EQ(found.sizes.n1, 312);
    EXPECT_EQ(found.sizes.n2, 312);
    EXPECT_GE(found.power, 0.802);
    EXPECT_LT(FisherExactPower({0.3, 0.2}, {313, 313}, kTwoSided), 0.802);
}

}  // namespace
}  // namespace brokval::planning
