// brokval-calc loads the drawing libraries only to draw a plot: the program
// itself needs none of them, and without its plot module only --plot fails.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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
