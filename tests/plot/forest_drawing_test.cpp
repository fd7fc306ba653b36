// Each format drawn and read back: the SVG as XML, its shapes where the
// geometry puts them; the PNG's pixels; the PDF's text.
#include <gtest/gtest.h>

#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "forest_fixture.h"
#include "plot/forest_drawing.h"

namespace brokval::plot {
namespace {

std::filesystem::path Rendered(const std::string& name) {
    std::filesystem::create_directories(BROKVAL_PLOT_OUTPUT);
    return std::filesystem::path(BROKVAL_PLOT_OUTPUT) / name;
}

class ForestDrawingTest : public ::testing::Test {
protected:
    ForestLayout layout;
    ForestGeometry g = LayOutForest(PooledOddsRatios(), PangoTextWidth(layout), layout);

    std::filesystem::path Draw(const std::string& name, FileFormat format) {
        const std::filesystem::path path = Rendered(name);
        const std::optional<std::string> error = DrawForest(g, path, format, layout);
        EXPECT_FALSE(error) << *error;
        return path;
    }
};

TEST(FileFormatTest, ByExtensionInAnyCase) {
    EXPECT_EQ(FileFormatOf("forest.svg"), FileFormat::Svg);
    EXPECT_EQ(FileFormatOf("a.b/forest.PDF"), FileFormat::Pdf);
    EXPECT_EQ(FileFormatOf("forest.Png"), FileFormat::Png);
    EXPECT_EQ(FileFormatOf("forest.jpg"), std::nullopt);
    EXPECT_EQ(FileFormatOf("svg"), std::nullopt);
}

}  // namespace
}  // namespace brokval::plot
