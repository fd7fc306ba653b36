// brokval-calc loads the drawing libraries only to draw a plot: the program
// itself needs none of them, and without its plot module only --plot fails.
// Through the module's plain interface the plot is the one the drawing makes
// in the process.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../plot/forest_fixture.h"
#include "cli/plot_module.h"
#include "plot/forest_drawing.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
    std::string text;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

TEST(PlotModuleTest, TheProgramNeedsNoDrawingLibrary) {
    const std::string libraries = Output(std::string("ldd '") + BROKVAL_CALC_BINARY + "'");
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* drawing : {"cairo", "pango", "fontconfig", "glib", "gobject", "harfbuzz", "freetype"})
        EXPECT_EQ(libraries.find(drawing), std::string::npos) << drawing << " in\n" << libraries;
}

std::string Bytes(const fs::path& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// Every part of a plot crosses the interface: texts plain and bold, ticks
// with and without a label, squares, lines, arrows and the diamond.
TEST(PlotModuleTest, DrawsThroughItsInterfaceWhatTheDrawingDrawsInTheProcess) {
    using namespace brokval;
    void* module = ::dlopen(BROKVAL_PLOT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    const auto entry = reinterpret_cast<PlotModuleEntry>(::dlsym(module, kPlotModuleEntry));
    ASSERT_NE(entry, nullptr);
    const PlotDrawing& drawing = *entry();

    const plot::ForestLayout layout;
    const plot::TextWidth here = plot::PangoTextWidth(layout);
    const plot::TextWidth there = ModuleTextWidth(drawing, layout);
    for (const char* text : {"Mantel-Haenszel", "Øresund 1,58 [0,79; 3,15]", ""})
        for (const bool bold : {false, true}) EXPECT_EQ(there(text, bold), here(text, bold)) << text << bold;

    plot::ForestGeometry geometry = plot::LayOutForest(plot::PooledOddsRatios(), here, layout);
    ASSERT_FALSE(geometry.arrows.empty());
    ASSERT_TRUE(geometry.diamond);
    ASSERT_GE(geometry.ticks.size(), 2u);
    geometry.ticks.front().label.reset();
    const fs::path dir = fs::temp_directory_path() / ("brokval-module-draw-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::optional<std::string> inProcess =
        plot::DrawForest(geometry, (dir / "here.png").string(), plot::FileFormat::Png, layout);
    ASSERT_FALSE(inProcess) << *inProcess;
    const std::optional<std::string> throughModule =
        DrawWithModule(drawing, geometry, (dir / "there.png").string(), plot::FileFormat::Png, layout);
    ASSERT_FALSE(throughModule) << *throughModule;
    EXPECT_EQ(Bytes(dir / "there.png"), Bytes(dir / "here.png"));

    // The module's message comes back whole.
    const std::string missing = (dir / "no/such/folder/forest.svg").string();
    EXPECT_EQ(DrawWithModule(drawing, geometry, missing, plot::FileFormat::Svg, layout),
              "cannot write " + missing + ": No such file or directory");
    fs::remove_all(dir);
}

struct WithoutModuleCase {
    const char* arguments;
    int status;
    std::string err;  // {dir} is the program's folder
    bool plotFile;
};

class WithoutTheModuleTest : public ::testing::TestWithParam<WithoutModuleCase> {};

// The program copied alone into a folder of its own.
TEST_P(WithoutTheModuleTest, OnlyAPlotFails) {
    const WithoutModuleCase& c = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("brokval-module-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(BROKVAL_CALC_BINARY, dir / "brokval-calc", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "in.csv") << "10,20,,,100,100\n12,22,,,100,100\n";
    const std::string command = "cd '" + dir.string() + "' && ./brokval-calc " + c.arguments +
                                " in.csv > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    std::string expected = c.err;
    for (std::size_t at; (at = expected.find("{dir}")) != std::string::npos;) expected.replace(at, 5, dir.string());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
    // {installed} is where the install rules put the module, beside the program's folder.
    const std::size_t installed = expected.find("{installed}");
    if (installed == std::string::npos) {
        EXPECT_EQ(err.str(), expected);
    } else {
        EXPECT_TRUE(err.str().starts_with(expected.substr(0, installed))) << err.str();
        EXPECT_TRUE(err.str().ends_with(expected.substr(installed + 11))) << err.str();
        EXPECT_NE(err.str().find(dir.parent_path().string() + "/lib"), std::string::npos) << err.str();
    }
    EXPECT_GT(fs::file_size(dir / "out.txt"), 0u);  // the rows are written all the same
    EXPECT_EQ(fs::exists(dir / "forest.svg"), c.plotFile);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutTheModuleTest,
    ::testing::Values(WithoutModuleCase{"--pool", 0, "", false}, WithoutModuleCase{"--columns p1,or", 0, "", false},
                      WithoutModuleCase{"--pool --plot forest.svg", 2,
                                        "brokval-calc: cannot load the plot's drawing: no brokval-calc-plot.so in "
                                        "{installed}/brokval or {dir}\n",
                                        false}));

}  // namespace
