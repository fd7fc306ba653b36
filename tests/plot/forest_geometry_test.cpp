// Where rows, squares, lines, arrows, the diamond and the ticks go, checked
// against the numbers they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "forest_fixture.h"

namespace brokval::plot {
namespace {

const TextItem* FindText(const ForestGeometry& g, const std::string& text) {
    const auto it = std::find_if(g.texts.begin(), g.texts.end(), [&](const TextItem& t) { return t.text == text; });
    return it == g.texts.end() ? nullptr : &*it;
}

class ForestGeometryTest : public ::testing::Test {
protected:
    ForestPlotData data = PooledOddsRatios();
    ForestLayout layout;
    ForestGeometry g = LayOutForest(data, FixedWidth, layout);

    double RowY(const std::string& label) const { return FindText(g, label)->y; }
};

TEST_F(ForestGeometryTest, RowsRunDownInOrderWithThePooledRowLast) {
    const std::vector<std::string> labels{"Centre", "North", "South", "East", "West", "Mantel-Haenszel"};
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GT(RowY(labels[i]), RowY(labels[i - 1])) << labels[i];
    EXPECT_DOUBLE_EQ(RowY("South") - RowY("North"), layout.rowHeight);
    EXPECT_GT(RowY("Mantel-Haenszel") - RowY("West"), layout.rowHeight);  // set apart
    EXPECT_LT(RowY("Mantel-Haenszel"), g.axisLine.y1);
    // Every row's texts on one line: label, counts, numbers.
    EXPECT_EQ(FindText(g, "12/40")->y, RowY("North"));
    EXPECT_EQ(FindText(g, "1.58 [0.79, 3.15]")->y, RowY("North"));
    EXPECT_EQ(FindText(g, "NA")->y, RowY("West"));
    EXPECT_TRUE(FindText(g, "1.62 [1.12, 2.35]")->bold);
}

TEST_F(ForestGeometryTest, ColumnsDoNotOverlap) {
    const double labelsRight = layout.margin + FixedWidth("Mantel-Haenszel", true);
    const TextItem* counts = FindText(g, "30/120");
    EXPECT_EQ(counts->anchor, Anchor::End);
    EXPECT_GE(counts->x - FixedWidth("30/120", false), labelsRight);
    EXPECT_GT(g.axis.left, FindText(g, "18/115")->x);
    EXPECT_GT(FindText(g, "1.58 [0.79, 3.15]")->x, g.axis.right);
    EXPECT_DOUBLE_EQ(g.axis.right - g.axis.left, layout.plotWidth);
    EXPECT_GE(g.width, FindText(g, "1.62 [1.12, 2.35]")->x + FixedWidth("1.62 [1.12, 2.35]", true));
}

TEST_F(ForestGeometryTest, SquaresSitAtTheEstimatesWithAreaByWeight) {
    // East (estimate 0) and West (NA) have no square.
    ASSERT_EQ(g.squares.size(), 2u);
    const Square& north = g.squares[0];
    const Square& south = g.squares[1];
    EXPECT_DOUBLE_EQ(north.centreX, g.axis.Position(1.58));
    EXPECT_DOUBLE_EQ(north.centreY, RowY("North"));
    EXPECT_DOUBLE_EQ(south.centreX, g.axis.Position(1.8));
    EXPECT_DOUBLE_EQ(south.side, layout.largestSquare);
    EXPECT_NEAR(north.side * north.side / (south.side * south.side), 10.0 / 40.0, 1e-12);
}

TEST_F(ForestGeometryTest, UnpooledSquaresAreAlike) {
    for (ForestRow& row : data.rows) row.weight = kNA;
    data.pooled.reset();
    g = LayOutForest(data, FixedWidth, layout);
    ASSERT_EQ(g.squares.size(), 2u);
    for (const Square& s : g.squares) EXPECT_EQ(s.side, layout.squareSide);
    EXPECT_FALSE(g.diamond);
}

TEST_F(ForestGeometryTest, IntervalsAreLinesWithArrowsAtZeroAndInfinity) {
    ASSERT_EQ(g.intervalLines.size(), 3u);  // West has none
    const Segment& north = g.intervalLines[0];
    EXPECT_DOUBLE_EQ(north.x1, g.axis.Position(0.79));
    EXPECT_DOUBLE_EQ(north.x2, g.axis.Position(3.15));
    EXPECT_DOUBLE_EQ(north.y1, RowY("North"));
    EXPECT_DOUBLE_EQ(north.y2, RowY("North"));
    const Segment& east = g.intervalLines[2];
    EXPECT_DOUBLE_EQ(east.x1, g.axis.left);
    EXPECT_DOUBLE_EQ(east.x2, g.axis.right);
    ASSERT_EQ(g.arrows.size(), 2u);
    EXPECT_DOUBLE_EQ(g.arrows[0].tipX, g.axis.left);
    EXPECT_FALSE(g.arrows[0].pointsRight);
    EXPECT_DOUBLE_EQ(g.arrows[1].tipX, g.axis.right);
    EXPECT_TRUE(g.arrows[1].pointsRight);
    for (const Arrow& a : g.arrows) EXPECT_DOUBLE_EQ(a.y, RowY("East"));
    EXPECT_TRUE(FindText(g, "0.00 [0.00, Inf]"));
}

TEST_F(ForestGeometryTest, DiamondSpansThePooledInterval) {
    ASSERT_TRUE(g.diamond);
    EXPECT_DOUBLE_EQ(g.diamond->left, g.axis.Position(1.12));
    EXPECT_DOUBLE_EQ(g.diamond->centre, g.axis.Position(1.62));
    EXPECT_DOUBLE_EQ(g.diamond->right, g.axis.Position(2.35));
    EXPECT_DOUBLE_EQ(g.diamond->centreY, RowY("Mantel-Haenszel"));
}

// Where an interval, a row's or the pooled one, meets the axis's ends: an
// arrow only where it runs beyond, none for a bound exactly at the end.
struct AxisEndCase {
    const char* what;
    stats::Bounds row;
    std::optional<ForestRow> pooled;
    bool arrowLeft;
    bool arrowRight;
};

TEST(ForestAxisEndsTest, ArrowsOnlyWhereAnIntervalRunsBeyondTheAxis) {
    const auto pooledRow = [](double estimate, stats::Bounds interval) {
        return ForestRow{"Mantel-Haenszel", "36/38", "32/46", estimate, interval, kNA};
    };
    const AxisEndCase cases[] = {
        // 0.5 .. 2 are themselves the axis's 1-2-5 ends.
        {"a row's bounds exactly at the ends", {0.5, 2}, std::nullopt, false, false},
        {"a row's bounds at 0 and Inf", {0, kInf}, std::nullopt, true, true},
        {"a row's bound past the largest ratio shown", {0.5, 2e4}, std::nullopt, false, true},
        {"the pooled bounds exactly at the ends", {1, 2}, pooledRow(1, {0.5, 2}), false, false},
        // 31/32 vs 1/36 and 5/6 vs 0/10: MH OR 1298 [69.3, 24302], its upper
        // bound past the axis's cap of 10^4.
        {"the pooled bound past the cap", {1, 2}, pooledRow(1298, {69.3, 24302}), false, true},
        {"the pooled bound at 0", {1, 2}, pooledRow(0.5, {0, 2}), true, false},
    };
    for (const AxisEndCase& c : cases) {
        ForestPlotData data;
        data.rows = {{"A", "1/2", "1/2", 1, c.row, c.pooled ? 1.0 : kNA}};
        data.pooled = c.pooled;
        const ForestGeometry g = LayOutForest(data, FixedWidth, {});
        const double y = c.pooled ? FindText(g, "Mantel-Haenszel")->y : FindText(g, "A")->y;
        double left = 0, right = 0;
        if (c.pooled) {
            ASSERT_TRUE(g.diamond) << c.what;
            EXPECT_EQ(g.diamond->centre, g.axis.Position(c.pooled->estimate)) << c.what;
            left = g.diamond->left;
            right = g.diamond->right;
        } else {
            ASSERT_EQ(g.intervalLines.size(), 1u) << c.what;
            left = g.intervalLines[0].x1;
            right = g.intervalLines[0].x2;
        }
        const stats::Bounds b = c.pooled ? c.pooled->interval : c.row;
        EXPECT_EQ(left, c.arrowLeft ? g.axis.left : g.axis.Position(b.lo)) << c.what;
        EXPECT_EQ(right, c.arrowRight ? g.axis.right : g.axis.Position(b.hi)) << c.what;
        std::vector<std::pair<double, bool>> expected, arrows;
        if (c.arrowLeft) expected.push_back({g.axis.left, false});
        if (c.arrowRight) expected.push_back({g.axis.right, true});
        for (const Arrow& a : g.arrows)
            if (a.y == y) arrows.push_back({a.tipX, a.pointsRight});
        EXPECT_EQ(arrows, expected) << c.what;
    }
}

TEST_F(ForestGeometryTest, NoEffectLineAndTicksStandOnTheAxis) {
    EXPECT_DOUBLE_EQ(g.noEffectLine.x1, g.axis.Position(1));
    EXPECT_DOUBLE_EQ(g.noEffectLine.x2, g.noEffectLine.x1);
    EXPECT_LT(g.noEffectLine.y1, RowY("North"));
    EXPECT_DOUBLE_EQ(g.noEffectLine.y2, g.axisLine.y1);
    // 0.79 .. 3.15 and 1.12 .. 2.9: 1-2-5 ticks
    ASSERT_EQ(g.ticks.size(), 4u);
    const std::vector<std::string> labels{"0.5", "1", "2", "5"};
    for (std::size_t i = 0; i < g.ticks.size(); ++i) {
        const Tick& t = g.ticks[i];
        EXPECT_DOUBLE_EQ(t.x, g.axis.Position(t.value));
        EXPECT_DOUBLE_EQ(t.mark.x1, t.x);
        EXPECT_DOUBLE_EQ(t.mark.y1, g.axisLine.y1);
        EXPECT_GT(t.mark.y2, t.mark.y1);
        ASSERT_TRUE(t.label);
        EXPECT_EQ(t.label->text, labels[i]);
        EXPECT_EQ(t.label->x, t.x);
    }
    EXPECT_DOUBLE_EQ(g.ticks.front().x, g.axis.left);
    EXPECT_DOUBLE_EQ(g.ticks.back().x, g.axis.right);
    EXPECT_GT(FindText(g, "Odds ratio")->y, g.ticks[0].label->y);
    EXPECT_LT(FindText(g, "Odds ratio")->y, g.height);
}

TEST_F(ForestGeometryTest, TickLabelsThatWouldCollideAreLeftOutButOneStays) {
    // 0.01 .. 100 on 60 points: 0.01 and 0.1 run into each other
    data.rows = {{"A", "1/2", "1/2", 1.5, {0.05, 30}, kNA}};
    data.pooled.reset();
    layout.plotWidth = 60;
    g = LayOutForest(data, FixedWidth, layout);
    std::vector<std::pair<double, double>> extents;
    bool one = false;
    for (const Tick& t : g.ticks) {
        if (!t.label) continue;
        const double half = FixedWidth(t.label->text, false) / 2;
        for (const auto& [left, right] : extents) EXPECT_TRUE(t.x + half < left || t.x - half > right) << t.value;
        extents.push_back({t.x - half, t.x + half});
        one = one || t.value == 1;
    }
    EXPECT_TRUE(one);
    EXPECT_LT(extents.size(), g.ticks.size());
}

TEST_F(ForestGeometryTest, DifferencesRunOnALinearAxisThroughZero) {
    data.scale = Scale::Linear;
    data.rows = {{"A", "12/40", "7/38", 0.116, {-0.07, 0.30}, kNA}, {"B", "1/9", "5/11", -0.34, {-0.65, 0.02}, kNA}};
    data.pooled.reset();
    g = LayOutForest(data, FixedWidth, layout);
    EXPECT_DOUBLE_EQ(g.noEffectLine.x1, g.axis.Position(0));
    EXPECT_DOUBLE_EQ(g.axis.lo, -0.8);
    EXPECT_DOUBLE_EQ(g.axis.hi, 0.4);
    EXPECT_NEAR(g.squares[1].centreX - g.squares[0].centreX, (-0.34 - 0.116) / 1.2 * layout.plotWidth, 1e-9);
    EXPECT_TRUE(g.arrows.empty());
}

// A meta-analysis's plot: each stratum's weight in a column between the plot
// and the numbers, the heterogeneity and the overall test under the axis,
// and what each side of no effect favours on either side of its line.
TEST(ForestMetaAnalysisTest, WeightsSummaryAndFavours) {
    ForestPlotData data = PooledOddsRatios();
    data.weightHeader = "Weight";
    data.summaryLines = {"Heterogeneity: Q = 0.27, df = 2 (p = 0.874); I\u00b2 = 0%; \u03c4\u00b2 = 0",
                         "Test for overall effect: z = 2.56 (p = 0.010)"};
    data.favoursLeft = "Favours group 2";
    data.favoursRight = "Favours group 1";
    const ForestLayout layout;
    const ForestGeometry g = LayOutForest(data, FixedWidth, layout);

    const TextItem* header = FindText(g, "Weight");
    ASSERT_NE(header, nullptr);
    const TextItem* north = FindText(g, "10.0%");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->y, FindText(g, "North")->y);
    EXPECT_EQ(north->anchor, Anchor::End);
    EXPECT_EQ(north->x, header->x);
    EXPECT_GE(north->x - FixedWidth("Weight", true), g.axis.right);
    EXPECT_LT(north->x, FindText(g, "1.58 [0.79, 3.15]")->x);
    EXPECT_EQ(FindText(g, "1.0%")->y, FindText(g, "East")->y);
    // The pooled row and a row without a weight show none.
    EXPECT_EQ(std::count_if(g.texts.begin(), g.texts.end(), [](const TextItem& t) { return t.text.empty(); }), 2);

    const TextItem* left = FindText(g, "Favours group 2");
    const TextItem* right = FindText(g, "Favours group 1");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->anchor, Anchor::End);
    EXPECT_LT(left->x, g.noEffectLine.x1);
    EXPECT_EQ(right->anchor, Anchor::Start);
    EXPECT_GT(right->x, g.noEffectLine.x1);
    EXPECT_GT(left->y, g.axisLine.y1);
    EXPECT_GT(FindText(g, "Odds ratio")->y, left->y);

    double y = FindText(g, "Odds ratio")->y;
    for (const std::string& line : data.summaryLines) {
        const TextItem* text = FindText(g, line);
        ASSERT_NE(text, nullptr) << line;
        EXPECT_GT(text->y, y) << line;
        EXPECT_EQ(text->x, layout.margin);
        EXPECT_GE(g.width, text->x + FixedWidth(line, false));
        y = text->y;
    }
    EXPECT_GT(g.height, y);
}

}  // namespace
}  // namespace brokval::plot
