// The Clopper-Pearson bounds a row loop keeps and hands out again: each
// group, at each level, must get back its own bounds, bit for bit those
// computed afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "stats/clopper_pearson_memo.h"
#include "stats/single_proportion.h"

namespace brokval::stats {
namespace {

struct Group {
    std::int64_t x;
    std::int64_t n;
    int level;
};

bool SameBits(const Bounds& a, const Bounds& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ClopperPearsonTest, KeptBoundsAreThoseOfTheirOwnGroupAndLevel) {
    const ConfidenceLevel levels[] = {MakeConfidenceLevel(0.9L), MakeConfidenceLevel(0.99L)};
    // More groups than are kept, so that places are shared and replaced.
    std::vector<Group> groups;
    for (std::int64_t n = 1; n <= 110; ++n)
        for (std::int64_t x = 0; x <= n; ++x)
            for (int level = 0; level < 2; ++level) groups.push_back({x, n, level});
    ClopperPearsonMemo memo;
    for (const Group& g : groups) memo.Interval(g.x, g.n, levels[g.level]);
    for (std::size_t i = groups.size(); i-- > 0;) {
        const Group& g = groups[i];
        ASSERT_TRUE(SameBits(memo.Interval(g.x, g.n, levels[g.level]), ClopperPearsonInterval(g.x, g.n, levels[g.level])))
            << g.x << " of " << g.n << " at level " << g.level;
    }
    // A group seen at one level gets other bounds at another.
    const Bounds at90 = memo.Interval(7, 20, levels[0]);
    const Bounds at99 = memo.Interval(7, 20, levels[1]);
    EXPECT_LT(at99.lo, at90.lo);
    EXPECT_GT(at99.hi, at90.hi);
}

}  // namespace
}  // namespace brokval::stats
