// The scaling rule on faces with made-up heights of "0".
#include <map>

#include <gtest/gtest.h>

#include "Umain/design_scaling.h"

namespace brokval::test {
namespace {

TEST(ScalingRule, MulDivRoundsHalvesAwayFromZero) {
    const struct {
        int a, b, c, result;
    } cases[] = {
        {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 1, 2, 4},  {13, 96, 120, 10}, {13, 144, 120, 16},
        {273, 11, 15, 200}, {272, 11, 15, 199}, {2147483647, 2, 2, 2147483647}, {0, 5, 7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// Heights of "0" by character height, for the face the layout was made with
// and for a stand-in that is one pixel lower at the design size.
const std::map<int, int> kDesignFace = {{10, 12}, {13, 16}, {16, 19}, {17, 20}};
const std::map<int, int> kStandIn = {{10, 11}, {13, 15}, {16, 17}, {17, 19}};

TEST(ScalingRule, DesignResolutionIsExactWhateverTheFace) {
    for (const auto* face : {&kDesignFace, &kStandIn}) {
        const DesignScale scale = DesignScaleFor(120, [face](int pixels) { return face->at(pixels); });
        EXPECT_TRUE(scale.isIdentity());
        EXPECT_EQ(scale.windowFontPixels, 13);
        EXPECT_EQ(scale.scaled(QRect(90, 75, 70, 24)), QRect(90, 75, 70, 24));
        EXPECT_EQ(scale.scaled(17), 17);
    }
}

TEST(ScalingRule, OtherResolutionsScaleByTheFacesOwnHeights) {
    const struct {
        const std::map<int, int>* face;
        int dpi;
        int windowFont, measured, design;
        QRect edit;  // Edit1's design bounds (90, 75, 70, 24) scaled
        int largeFont;
    } cases[] = {
        {&kDesignFace, 96, 10, 12, 16, {68, 56, 52, 18}, 13},
        {&kStandIn, 96, 10, 11, 15, {66, 55, 51, 18}, 12},
        {&kStandIn, 154, 17, 19, 15, {114, 95, 89, 30}, 22},
    };
    for (const auto& c : cases) {
        const DesignScale scale = DesignScaleFor(c.dpi, [&c](int pixels) { return c.face->at(pixels); });
        EXPECT_EQ(scale.windowFontPixels, c.windowFont) << c.dpi;
        EXPECT_EQ(scale.measuredHeight, c.measured) << c.dpi;
        EXPECT_EQ(scale.designHeight, c.design) << c.dpi;
        EXPECT_EQ(scale.scaled(QRect(90, 75, 70, 24)), c.edit) << c.dpi;
        EXPECT_EQ(scale.scaled(17), c.largeFont) << c.dpi;
    }
}

// Edges are scaled, not sizes: controls that touch at design still touch.
TEST(ScalingRule, NeighboursStayTouching) {
    const DesignScale scale = DesignScaleFor(96, [](int pixels) { return kStandIn.at(pixels); });
    const QRect left = scale.scaled(QRect(0, 0, 273, 458));
    const QRect right = scale.scaled(QRect(273, 0, 357, 458));
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(right.right() + 1, scale.scaled(630));
}

}  // namespace
}  // namespace brokval::test
