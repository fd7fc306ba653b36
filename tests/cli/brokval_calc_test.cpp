// Drives the real brokval-calc binary: arguments, input files, exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

class BrokvalCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brokval-calc-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& content) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // `arguments` is shell text; the test only passes its own temp paths.
    CalcRun Calc(const std::string& arguments, const std::string& input = "", const std::string& stdoutTarget = "") {
        const fs::path in = Write("stdin.txt", input);
        const std::string out = stdoutTarget.empty() ? (dir_ / "stdout.txt").string() : stdoutTarget;
        const std::string command = std::string("'") + BROKVAL_CALC_BINARY + "' " + arguments + " < '" +
                                    in.string() + "' > '" + out + "' 2> '" + (dir_ / "stderr.txt").string() + "'";
        const int raw = std::system(command.c_str());
        CalcRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (stdoutTarget.empty()) run.out = Read(dir_ / "stdout.txt");
        run.err = Read(dir_ / "stderr.txt");
        return run;
    }

    fs::path dir_;
};

constexpr const char* kNumbersHeader =
    "X11\tX12\tX21\tX22\tXp1\tXp2\tp1\thalfWidth1\tlower1\tupper1\tp2\thalfWidth2\tlower2\tupper2\tdiff\t"
    "halfWidthDiff\tlowerDiff\tupperDiff\td\n";
constexpr const char* kTypicalRow =
    "40\t30\t60\t70\t100\t100\t0.400000\t0.096020\t0.303980\t0.496020\t0.300000\t0.089818\t0.210182\t0.389818\t"
    "0.100000\t0.132209\t-0.032209\t0.232209\t0.211\n";

TEST_F(BrokvalCalcTest, LabelsOfTheTypicalUse) {
    const CalcRun run = Calc("--labels", "40,30,60,,,100\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "X11\tX12\tX21\tX22\tXp1\tXp2\tLabel7\tLabel9\tLabel10\tLabel12\tLabel14\tLabel15\tLabel17\tLabel19\t"
              "Label20\tLabel22\n"
              "40\t30\t60\t70\t100\t100\t0.400000 +- 0.096020\t[ 0.303980,\t0.496020]\t0.300000 +- 0.089818\t"
              "[ 0.210182,\t0.389818]\t0.100000 +- 0.132209\t[ -0.032209,\t0.232209]\t 0.211\n");
}

TEST_F(BrokvalCalcTest, SkipsBlankAndCommentLinesAndDropsCarriageReturns) {
    const CalcRun run = Calc("", "# group 1, group 2\r\n\r\n   \n40,30,60,,,100\r\n,,,,,\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kNumbersHeader) + kTypicalRow + "-1\t-1\t-1\t-1\t-1\t-1\tFejl i data indtastningen\n");
}

TEST_F(BrokvalCalcTest, FieldsAreReadAsTheWindowReadsThem) {
    // " 40" is 40; "30 " is missing, so group 2 lacks a count.
    const CalcRun run = Calc("", " 40,30 ,60,,,100\n");
    EXPECT_EQ(run.out, std::string(kNumbersHeader) + "40\t-1\t60\t-1\t100\t100\tFejl i data indtastningen\n");
}

TEST_F(BrokvalCalcTest, DomainErrorsNameTheirLineAndResultsAreStillWritten) {
    const CalcRun run = Calc("--labels", "40,30,60,,,100\n0,0,0,0,,\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "line 2: sqrt: DOMAIN error\nline 2: sqrt: DOMAIN error\nline 2: sqrt: DOMAIN error\n"
              "line 2: sqrt: DOMAIN error\n");
    EXPECT_NE(run.out.find("0\t0\t0\t0\t0\t0\t    -NAN +-     +NAN\t"), std::string::npos) << run.out;
}

TEST_F(BrokvalCalcTest, ALineWithoutSixFieldsIsReportedAndSkipped) {
    const CalcRun run = Calc("", "40,30,60,,,100\n1,2,3\n40,30,60,,,100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, std::string(kNumbersHeader) + kTypicalRow + kTypicalRow);
}

TEST_F(BrokvalCalcTest, FilesInOrderWithTheirOwnLineNumbers) {
    const fs::path a = Write("a.csv", "40,30,60,,,100\n");
    const fs::path b = Write("b.csv", "# second\n0,1,0,1,,\n");
    const CalcRun run = Calc("--hex '" + a.string() + "' '" + b.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "line 2: sqrt: DOMAIN error\nline 2: sqrt: DOMAIN error\n");
    std::istringstream lines(run.out);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(first.starts_with("40\t30\t60\t70\t100\t100\t3FD999999999999A\t3FD3333333333333\t")) << first;
    EXPECT_TRUE(second.starts_with("0\t1\t0\t1\t0\t2\tFFF8000000000000\t")) << second;
}

TEST_F(BrokvalCalcTest, UnreadableFileFailsButTheOthersAreProcessed) {
    const fs::path good = Write("good.csv", "40,30,60,,,100\n");
    const CalcRun run = Calc("'" + (dir_ / "missing.csv").string() + "' '" + good.string() + "' '" + dir_.string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing.csv"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, std::string(kNumbersHeader) + kTypicalRow);
}

TEST_F(BrokvalCalcTest, OptionErrorsWriteNothing) {
    for (const char* arguments : {"--label", "-x", "--labels --hex"}) {
        const CalcRun run = Calc(arguments, "40,30,60,,,100\n");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << arguments;
    }
}

TEST_F(BrokvalCalcTest, HelpExplainsTheFormat) {
    const CalcRun run = Calc("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("X11,X12,X21,X22,Xp1,Xp2"), std::string::npos);
    EXPECT_NE(run.out.find("--labels"), std::string::npos);
}

TEST_F(BrokvalCalcTest, AFullDiskIsNotReportedAsSuccess) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const CalcRun run = Calc("", "40,30,60,,,100\n", "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
}

TEST_F(BrokvalCalcTest, StreamsLargeInputs) {
    std::string input;
    for (int i = 0; i < 50000; ++i) input += std::to_string(i % 97) + ",5," + std::to_string(100 - i % 97) + ",,,9\n";
    const CalcRun run = Calc("", input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 50001);
}

}  // namespace
