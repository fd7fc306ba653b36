// Each format drawn and read back: the SVG as XML, its shapes where the
// geometry puts them; the PNG's pixels; the PDF's text.
#include <gtest/gtest.h>

#include <cairo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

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

// A shape of the SVG outside <defs> (where the glyphs are): its points and
// whether it is filled or stroked.
struct SvgShape {
    bool filled = false;
    std::vector<std::pair<double, double>> points;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
};

struct SvgDocument {
    double width = 0, height = 0;
    std::vector<SvgShape> shapes;
};

std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

void CollectShapes(xmlNode* node, SvgDocument& svg) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        const std::string name(reinterpret_cast<const char*>(child->name));
        if (name == "defs") continue;
        if (name == "path") {
            SvgShape shape;
            shape.filled = Attribute(child, "style").find("stroke:none") != std::string::npos;
            std::istringstream d(Attribute(child, "d"));
            std::string token;
            while (d >> token) {
                if (token == "Z") continue;
                EXPECT_TRUE(token == "M" || token == "L") << "unexpected path command " << token;
                double x = 0, y = 0;
                d >> x >> y;
                shape.points.push_back({x, y});
                shape.left = std::min(shape.left, x);
                shape.right = std::max(shape.right, x);
                shape.top = std::min(shape.top, y);
                shape.bottom = std::max(shape.bottom, y);
            }
            svg.shapes.push_back(shape);
        }
        CollectShapes(child, svg);
    }
}

SvgDocument ReadSvg(const std::filesystem::path& path) {
    SvgDocument svg;
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    EXPECT_TRUE(doc) << path << " is not XML";
    if (!doc) return svg;
    xmlNode* root = xmlDocGetRootElement(doc);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    svg.width = std::stod(Attribute(root, "width"));  // "508pt"
    svg.height = std::stod(Attribute(root, "height"));
    CollectShapes(root, svg);
    xmlFreeDoc(doc);
    return svg;
}

constexpr double kWritten = 1.0 / 256 + 1e-6;  // cairo keeps path coordinates in 24.8 fixed point

bool Near(double a, double b) { return std::fabs(a - b) <= kWritten; }

bool HasBox(const SvgDocument& svg, bool filled, double left, double top, double right, double bottom) {
    return std::any_of(svg.shapes.begin(), svg.shapes.end(), [&](const SvgShape& s) {
        return s.filled == filled && Near(s.left, left) && Near(s.top, top) && Near(s.right, right) &&
               Near(s.bottom, bottom);
    });
}

bool HasStroke(const SvgDocument& svg, const Segment& line) {
    return HasBox(svg, false, std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
                  std::max(line.y1, line.y2));
}

TEST_F(ForestDrawingTest, SvgShapesStandWhereTheGeometrySays) {
    const SvgDocument svg = ReadSvg(Draw("forest.svg", FileFormat::Svg));
    EXPECT_DOUBLE_EQ(svg.width, g.width);
    EXPECT_DOUBLE_EQ(svg.height, g.height);
    for (const Square& s : g.squares)
        EXPECT_TRUE(HasBox(svg, true, s.centreX - s.side / 2, s.centreY - s.side / 2, s.centreX + s.side / 2,
                           s.centreY + s.side / 2))
            << "square at " << s.centreX;
    for (const Segment& line : g.intervalLines) EXPECT_TRUE(HasStroke(svg, line)) << "interval at " << line.y1;
    for (const Tick& t : g.ticks) EXPECT_TRUE(HasStroke(svg, t.mark)) << "tick " << t.value;
    EXPECT_TRUE(HasStroke(svg, g.axisLine));
    EXPECT_TRUE(HasStroke(svg, g.noEffectLine));
    for (const Arrow& a : g.arrows) {
        const double back = a.pointsRight ? a.tipX - a.length : a.tipX + a.length;
        EXPECT_TRUE(HasBox(svg, true, std::min(a.tipX, back), a.y - a.halfWidth, std::max(a.tipX, back),
                           a.y + a.halfWidth))
            << "arrow at " << a.tipX;
    }
    ASSERT_TRUE(g.diamond);
    const Diamond& d = *g.diamond;
    EXPECT_TRUE(HasBox(svg, true, d.left, d.centreY - d.halfHeight, d.right, d.centreY + d.halfHeight));
    // nothing else is filled
    const std::size_t filled = std::count_if(svg.shapes.begin(), svg.shapes.end(), [](const SvgShape& s) {
        return s.filled && !s.points.empty();
    });
    EXPECT_EQ(filled, g.squares.size() + g.arrows.size() + 1);
}

// The pixel at a point of the page as red, green, blue in 0..255.
struct Pixel {
    int r, g, b;
};

Pixel PixelAt(cairo_surface_t* image, double x, double y, double pixelsPerPoint) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int px = static_cast<int>(x * pixelsPerPoint);
    const int py = static_cast<int>(y * pixelsPerPoint);
    std::uint32_t argb;
    std::memcpy(&argb, data + py * stride + px * 4, 4);
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

bool IsMarkColour(Pixel p) { return p.r < 60 && p.g < 90 && p.b > 70 && p.b < 120; }
bool IsWhite(Pixel p) { return p.r == 255 && p.g == 255 && p.b == 255; }

// The squares and the diamond in the marks' colour at their centres, the page
// white in its corner.
void CheckPixels(const std::filesystem::path& png, const ForestGeometry& g, double pixelsPerPoint) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
    EXPECT_EQ(cairo_image_surface_get_width(image), static_cast<int>(std::ceil(g.width * pixelsPerPoint)));
    EXPECT_EQ(cairo_image_surface_get_height(image), static_cast<int>(std::ceil(g.height * pixelsPerPoint)));
    for (const Square& s : g.squares) {
        const Pixel p = PixelAt(image, s.centreX, s.centreY, pixelsPerPoint);
        EXPECT_TRUE(IsMarkColour(p)) << "square at " << s.centreX << ": " << p.r << ',' << p.g << ',' << p.b;
    }
    EXPECT_TRUE(IsMarkColour(PixelAt(image, g.diamond->centre, g.diamond->centreY, pixelsPerPoint)));
    EXPECT_TRUE(IsWhite(PixelAt(image, 1, 1, pixelsPerPoint)));
    EXPECT_TRUE(IsWhite(PixelAt(image, g.width - 1, g.height - 1, pixelsPerPoint)));
    // beside a square, on no line, the page shows through
    const Square& s = g.squares[0];
    EXPECT_TRUE(IsWhite(PixelAt(image, s.centreX, s.centreY - s.side, pixelsPerPoint)));
    cairo_surface_destroy(image);
}

TEST_F(ForestDrawingTest, PngShowsTheMarksWhereTheGeometrySays) {
    CheckPixels(Draw("forest.png", FileFormat::Png), g, kPngPixelsPerPoint);
}

std::string Output(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null").c_str()) == 0;
}

TEST_F(ForestDrawingTest, SvgRendersInAnotherRenderer) {
    if (!Installed("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::filesystem::path svg = Draw("forest.svg", FileFormat::Svg);
    const std::filesystem::path png = Rendered("forest-from-svg.png");
    // rsvg-convert takes points at 90 pixels per inch by default: ask for 144
    ASSERT_EQ(std::system(("rsvg-convert --dpi-x 144 --dpi-y 144 -o '" + png.string() + "' '" + svg.string() + "'")
                              .c_str()),
              0);
    CheckPixels(png, g, 2);
}

TEST_F(ForestDrawingTest, PdfHoldsThePageAndTheTexts) {
    const std::filesystem::path pdf = Draw("forest.pdf", FileFormat::Pdf);
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    if (!Installed("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected : {"Centre", "OR [95% CI]", "North", "12/40", "7/38", "1.58 [0.79, 3.15]",
                                 "0.00 [0.00, Inf]", "Mantel-Haenszel", "42/169", "1.62 [1.12, 2.35]", "Odds ratio"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    std::istringstream size(info.substr(std::min(info.find("Page size:") + 10, info.size())));
    double width = 0, height = 0;
    std::string by;
    size >> width >> by >> height;
    EXPECT_NEAR(width, g.width, 0.01) << info;
    EXPECT_NEAR(height, g.height, 0.01) << info;
}

// Strata enough for `rows` rows and the pooled one.
ForestGeometry ManyRows(std::size_t rows, const ForestLayout& layout) {
    ForestPlotData data = PooledOddsRatios();
    data.rows.resize(rows - 1, data.rows[0]);
    return LayOutForest(data, FixedWidth, layout);
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What is left in the folder besides the plot: a temporary file a failed
// plot did not remove.
std::vector<std::string> Leftovers(const std::filesystem::path& folder, const std::string& plot) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != plot) names.push_back(entry.path().filename());
    return names;
}

enum class Plot { Ordinary, RowsBeyondTheLimit, TallerThanPng };

struct FailureCase {
    const char* what;
    Plot plot;
    std::string file;  // "@" stands for a folder of the test's own
    FileFormat format;
    std::string message;
};

// A plot that cannot be drawn or written says why, before or without
// touching a file that was there.
TEST_F(ForestDrawingTest, APlotThatCannotBeDrawnOrWrittenSaysWhyAndKeepsThePreviousFile) {
    const std::string tooMany = std::to_string(kMostForestRows + 1);
    const FailureCase cases[] = {
        {"no such folder", Plot::Ordinary, "/nonexistent/forest.svg", FileFormat::Svg,
         "cannot write /nonexistent/forest.svg: No such file or directory"},
        {"no such folder, PNG", Plot::Ordinary, "/nonexistent/forest.svg", FileFormat::Png,
         "cannot write /nonexistent/forest.svg: No such file or directory"},
        // The whole file is buffered: the failure shows when it is closed.
        {"a full device, SVG", Plot::Ordinary, "/dev/full", FileFormat::Svg,
         "cannot write /dev/full: No space left on device"},
        {"a full device, PDF", Plot::Ordinary, "/dev/full", FileFormat::Pdf,
         "cannot write /dev/full: No space left on device"},
        {"a full device, PNG", Plot::Ordinary, "/dev/full", FileFormat::Png,
         "cannot write /dev/full: No space left on device"},
        {"more rows than a plot shows", Plot::RowsBeyondTheLimit, "@/forest.svg", FileFormat::Svg,
         "cannot draw @/forest.svg: " + tooMany + " rows are more than a plot shows (at most 3000)"},
        {"more rows than a plot shows, PDF", Plot::RowsBeyondTheLimit, "@/forest.pdf", FileFormat::Pdf,
         "cannot draw @/forest.pdf: " + tooMany + " rows are more than a plot shows (at most 3000)"},
        {"taller than PNG holds", Plot::TallerThanPng, "@/forest.png", FileFormat::Png,
         "cannot draw @/forest.png: an image of 1106 x 35398 pixels is more than PNG's 32767 a side (draw it as SVG "
         "or PDF)"},
    };
    for (const FailureCase& c : cases) {
        const std::filesystem::path folder = Rendered(std::string("failing ") + c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const auto here = [&](std::string text) {
            for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder.string());
            return text;
        };
        const std::string file = here(c.file);
        const bool own = c.file[0] == '@';
        if (own) std::ofstream(file) << "the previous plot";
        const ForestGeometry geometry = c.plot == Plot::Ordinary             ? g
                                        : c.plot == Plot::RowsBeyondTheLimit ? ManyRows(kMostForestRows + 1, layout)
                                                                             : ManyRows(1100, layout);
        EXPECT_EQ(DrawForest(geometry, file, c.format, layout), here(c.message)) << c.what;
        if (!own) continue;
        EXPECT_EQ(Contents(file), "the previous plot") << c.what;
        EXPECT_EQ(Leftovers(folder, std::filesystem::path(file).filename()), std::vector<std::string>{}) << c.what;
    }
}

// A plot replaces the previous one whole, with its permissions, and leaves
// nothing else in the folder; through a link, the file it names.
TEST_F(ForestDrawingTest, APlotReplacesThePreviousFileWhole) {
    const std::filesystem::path folder = Rendered("replaced");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "forest.svg";
    std::ofstream(file) << std::string(1 << 20, 'x');
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    ASSERT_FALSE(DrawForest(g, file, FileFormat::Svg, layout));
    const std::string drawn = Contents(file);
    EXPECT_EQ(drawn.rfind("<?xml", 0), 0u);
    EXPECT_EQ(drawn.find('x' + std::string(100, 'x')), std::string::npos);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(Leftovers(folder, "forest.svg"), std::vector<std::string>{});

    const std::filesystem::path link = folder / "link.svg";
    std::filesystem::create_symlink("forest.svg", link);
    std::ofstream(file) << "the previous plot";
    ASSERT_FALSE(DrawForest(g, link, FileFormat::Svg, layout));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Contents(file).rfind("<?xml", 0), 0u);
}

// The largest plot drawn, at the row limit: it fits in its formats.
TEST_F(ForestDrawingTest, APlotAtTheRowLimitIsDrawn) {
    const ForestGeometry largest = ManyRows(kMostForestRows, layout);
    EXPECT_FALSE(DrawForest(largest, Rendered("largest.svg"), FileFormat::Svg, layout));
}

}  // namespace
}  // namespace brokval::plot
