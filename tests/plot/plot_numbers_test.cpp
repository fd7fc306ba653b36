#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/plot_numbers.h"

namespace brokval::plot {
namespace {

constexpr double kNA = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlotNumbersTest, ValuesKeepTwoDecimalsOrThreeSignificantDigits) {
    const std::vector<std::pair<double, std::string>> cases{
        {1.5849, "1.58"}, {0.79, "0.79"}, {3.1549, "3.15"}, {-0.125, "-0.12"}, {0.1, "0.10"},
        {0.0995, "0.10"}, {0.0994, "0.0994"}, {0.012345, "0.0123"}, {-0.00045678, "-0.000457"},
        {0, "0.00"}, {999.99, "999.99"}, {999.996, "1000"}, {12345.6, "12346"}, {2.5e7, "2.5e+07"},
        {kNA, "NA"}, {kInf, "Inf"}, {-kInf, "-Inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PlotNumber(value), text) << value;
}

TEST(PlotNumbersTest, EstimateWithItsIntervalInOneNumberOfDecimals) {
    EXPECT_EQ(EstimateText(1.58, {0.79, 3.15}), "1.58 [0.79, 3.15]");
    EXPECT_EQ(EstimateText(0.116, {-0.045, 0.27}), "0.116 [-0.045, 0.270]");
    EXPECT_EQ(EstimateText(0.0935, {0.00676, 0.18}), "0.0935 [0.0068, 0.1800]");
    EXPECT_EQ(EstimateText(0.5, {0.00001234, 25}), "0.5000 [0.0000123, 25.0000]");
    EXPECT_EQ(EstimateText(12.5, {1.5, 2400}), "12.50 [1.50, 2400]");
    EXPECT_EQ(EstimateText(0, {0, 2.5}), "0.00 [0.00, 2.50]");
    EXPECT_EQ(EstimateText(kInf, {kNA, kNA}), "Inf [NA, NA]");
    EXPECT_EQ(EstimateText(kNA, {kNA, kNA}), "NA");
}

TEST(PlotNumbersTest, TickLabelsAreTheShortestDecimal) {
    const std::vector<std::pair<double, std::string>> cases{
        {1, "1"}, {0.1, "0.1"}, {3 * 0.1, "0.3"}, {0.0001, "0.0001"}, {10000, "10000"}, {-0.25, "-0.25"},
        {0.05, "0.05"}, {0, "0"}, {-0.0, "0"}, {1.05, "1.05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TickText(value), text) << value;
}

}  // namespace
}  // namespace brokval::plot
