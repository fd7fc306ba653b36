// What is left out of the pooled values and the sentences that say so, and
// R's documented example.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "pooling/mantel_haenszel_weights.h"
#include "pooling/pooled_strata.h"
#include "pooling/pooling_notes.h"
#include "strata_files.h"

namespace brokval::pooling {
namespace {

const stats::ConfidenceLevel kLevel = stats::MakeConfidenceLevel(0.95L);

TEST(PoolingRulesTest, RabbitsExampleOfMantelhaenTest) {
    // Penicillin and delay of treatment in rabbits (R's ?mantelhaen.test):
    // p = 0.047 with the continuity correction.
    const std::vector<stats::TwoGroups> rabbits{{0, 6, 0, 5}, {3, 6, 0, 6}, {6, 6, 2, 6}, {5, 6, 6, 6}, {2, 2, 5, 5}};
    const PooledStrata pooled = PoolStrata(rabbits, kLevel);
    EXPECT_EQ(pooled.k, 5u);
    EXPECT_NEAR(pooled.pCmhCorrected, 0.047, 0.0005);
    EXPECT_DOUBLE_EQ(pooled.of(Measure::OddsRatio).mantelHaenszel.value, 7.0);
}

TEST(PoolingRulesTest, AStratumWithAnEmptyGroupChangesNothing) {
    const std::vector<stats::TwoGroups> strata{{12, 40, 7, 38}, {8, 30, 9, 31}, {15, 50, 10, 45}};
    std::vector<stats::TwoGroups> withEmpty = strata;
    withEmpty.insert(withEmpty.begin() + 1, {0, 0, 5, 10});
    withEmpty.push_back({4, 9, 0, 0});
    const PooledStrata expected = PoolStrata(strata, kLevel);
    const PooledStrata pooled = PoolStrata(withEmpty, kLevel);
    EXPECT_EQ(pooled.k, 3u);
    EXPECT_EQ(pooled.strataWithEmptyGroup, 2u);
    const auto reference = ReadReference("reference_r.tsv");
    for (const auto& [name, unused] : reference.begin()->second) {
        const double value = PooledColumn(name).In(pooled);
        const double without = PooledColumn(name).In(expected);
        EXPECT_TRUE(value == without || (std::isnan(value) && std::isnan(without))) << name;
    }
}

TEST(MantelHaenszelWeightsTest, SharesInPercentAsMetaforWeighsRmaMh) {
    // the rabbits, with a table of an empty group put in
    const std::vector<stats::TwoGroups> strata{{0, 6, 0, 5}, {3, 6, 0, 6}, {6, 6, 2, 6}, {4, 0, 0, 5},
                                               {5, 6, 6, 6}, {2, 2, 5, 5}};
    // metafor 3.8: weights(rma.mh(..., measure = "RD" / "RR" / "OR"))
    const std::vector<std::pair<Measure, std::vector<double>>> expected{
        {Measure::RiskDifference,
         {20.730503455083909, 22.803553800592301, 22.803553800592301, NAN, 22.803553800592301, 10.858835143139189}},
        {Measure::RiskRatio, {0, 0, 18.421052631578945, NAN, 55.263157894736835, 26.315789473684209}},
        {Measure::OddsRatio, {0, 0, 0, NAN, 100, 0}},
    };
    for (const auto& [measure, shares] : expected) {
        const std::vector<double> weights = MantelHaenszelWeights(measure, strata);
        ASSERT_EQ(weights.size(), shares.size());
        for (std::size_t i = 0; i < shares.size(); ++i) {
            if (std::isnan(shares[i]))
                EXPECT_TRUE(std::isnan(weights[i])) << MeasureName(measure) << " " << i;
            else
                EXPECT_NEAR(weights[i], shares[i], 1e-12) << MeasureName(measure) << " " << i;
        }
    }
    const std::vector<stats::TwoGroups> noEvents{{0, 4, 0, 5}, {0, 3, 0, 3}};
    for (const double w : MantelHaenszelWeights(Measure::RiskRatio, noEvents)) EXPECT_TRUE(std::isnan(w));
}

// A reason is recorded exactly where a value is NA: the notes say nothing a
// value does not show, and leave out nothing it does.
TEST(PoolingRulesTest, AReasonIsRecordedForEveryValueGivenUpAndNoOther) {
    std::map<std::string, StrataSet> sets = ReadStrataSets();
    sets["no events"].strata = {{0, 10, 0, 10}, {0, 12, 0, 11}};
    sets["no events in group 2"].strata = {{4, 10, 0, 10}, {1, 12, 0, 11}};
    sets["one informative stratum"].strata = {{0, 10, 0, 10}, {3, 10, 5, 10}};
    for (const auto& [name, set] : sets) {
        const PooledStrata p = PoolStrata(set.strata, kLevel);
        const auto given = [](double v) { return !std::isnan(v); };
        EXPECT_EQ(p.whyNoValues == NaReason::None, p.k >= 2) << name;
        if (p.k < 2) continue;
        EXPECT_EQ(p.whyNoCmh == NaReason::None, given(p.cmh) && given(p.pCmh) && given(p.pCmhCorrected)) << name;
        EXPECT_EQ(p.whyNoBd == NaReason::None, given(p.bd) && given(p.pBd)) << name;
        for (const Measure measure : kMeasures) {
            const MeasurePooling& m = p.of(measure);
            const Estimate& mh = m.mantelHaenszel;
            const bool bounds = given(mh.interval.lo) && given(mh.interval.hi);
            EXPECT_EQ(mh.whyNotAvailable == NaReason::None, given(mh.value) && bounds)
                << name << " " << MeasureName(measure);
            EXPECT_EQ(mh.whyNotAvailable == NaReason::PooledRatioIsZero, mh.value == 0 && !bounds) << name;
            EXPECT_EQ(mh.whyNotAvailable == NaReason::PooledRatioIsInfinite, std::isinf(mh.value)) << name;
            const bool heterogeneity = given(m.q) && given(m.pQ) && given(m.i2) && given(m.tau2);
            EXPECT_EQ(m.whyNoHeterogeneity == NaReason::None, heterogeneity) << name << " " << MeasureName(measure);
            EXPECT_EQ(m.randomEffects.whyNotAvailable, m.whyNoHeterogeneity) << name << " " << MeasureName(measure);
            EXPECT_EQ(given(m.randomEffects.value), heterogeneity) << name << " " << MeasureName(measure);
        }
    }
}

struct NotesCase {
    const char* what;
    std::vector<stats::TwoGroups> strata;
    std::vector<std::string> notes;
};

class PoolingNotesTest : public ::testing::TestWithParam<NotesCase> {};

TEST_P(PoolingNotesTest, SayWhatWasLeftOutAndWhy) {
    EXPECT_EQ(PoolingNotes(PoolStrata(GetParam().strata, kLevel)), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoolingNotesTest,
    ::testing::Values(
        NotesCase{"nothing left out", {{12, 40, 7, 38}, {8, 30, 9, 31}}, {}},
        NotesCase{"no strata", {}, {"fewer than two strata: the pooled values are NA"}},
        NotesCase{"one stratum and one with an empty group",
                  {{12, 40, 7, 38}, {3, 9, 0, 0}},
                  {"1 stratum left out: a group without observations",
                   "fewer than two strata: the pooled values are NA"}},
        NotesCase{"strata at 0 and at 1 in both groups",
                  {{0, 6, 0, 5}, {3, 6, 0, 6}, {6, 6, 2, 6}, {5, 6, 6, 6}, {2, 2, 5, 5}},
                  {"2 strata left out of q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr: both groups at 0 or both at 1",
                   "2 strata left out of q_or, p_q_or, i2_or, tau2_or and dl_or: both groups at 0 or both at 1"}},
        NotesCase{"one informative stratum for the ratios",
                  {{0, 10, 0, 10}, {3, 10, 5, 10}},
                  {"1 stratum left out of q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr: both groups at 0 or both at 1",
                   "q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr are NA: fewer than two strata",
                   "1 stratum left out of q_or, p_q_or, i2_or, tau2_or and dl_or: both groups at 0 or both at 1",
                   "q_or, p_q_or, i2_or, tau2_or and dl_or are NA: fewer than two strata",
                   "bd is NA: fewer than two strata with both outcomes"}},
        NotesCase{"no events at all",
                  {{0, 10, 0, 10}, {0, 12, 0, 11}},
                  {"cmh is NA: every stratum has a single outcome", "mh_rr is NA: no events in any stratum",
                   "2 strata left out of q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr: both groups at 0 or both at 1",
                   "q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr are NA: fewer than two strata",
                   "mh_or and bd are NA: every stratum has a single outcome",
                   "2 strata left out of q_or, p_q_or, i2_or, tau2_or and dl_or: both groups at 0 or both at 1",
                   "q_or, p_q_or, i2_or, tau2_or and dl_or are NA: fewer than two strata"}},
        NotesCase{"no events in group 1",
                  {{0, 10, 2, 10}, {0, 12, 3, 11}},
                  {"mh_rr_lo and mh_rr_hi are NA: the pooled risk ratio is 0",
                   "mh_or_lo, mh_or_hi and bd are NA: the pooled odds ratio is 0"}},
        NotesCase{"no events in group 2",
                  {{4, 10, 0, 10}, {1, 12, 0, 11}},
                  {"mh_rr_lo and mh_rr_hi are NA: the pooled risk ratio is infinite",
                   "mh_or_lo, mh_or_hi and bd are NA: the pooled odds ratio is infinite"}}),
    [](const ::testing::TestParamInfo<NotesCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace brokval::pooling
