// Drives the real brokval-calc binary: arguments, input files, exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("brokval-calc-test-" + std::to_string(::getpid()) + "-" + test);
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

    // `command` is shell text: {calc} stands for the binary, {dir} for the
    // test's own folder, {out} for the file whose text becomes `out`. The
    // test only passes its own temp paths.
    CalcRun Shell(std::string command) {
        Fill(command, "{calc}", std::string("'") + BROKVAL_CALC_BINARY + "'");
        Fill(command, "{out}", "'" + (dir_ / "stdout.txt").string() + "'");
        Fill(command, "{dir}", dir_.string());
        const int raw = std::system(("(" + command + ") 2> '" + (dir_ / "stderr.txt").string() + "'").c_str());
        CalcRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read(dir_ / "stdout.txt");
        run.err = Read(dir_ / "stderr.txt");
        return run;
    }

    CalcRun Calc(const std::string& arguments, const std::string& input = "") {
        Write("stdin.txt", input);
        return Shell("{calc} " + arguments + " < '{dir}/stdin.txt' > {out}");
    }

    static void Fill(std::string& text, const std::string& placeholder, const std::string& value) {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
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
    EXPECT_EQ(run.err, b.string() + ": line 2: sqrt: DOMAIN error\n" + b.string() + ": line 2: sqrt: DOMAIN error\n");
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

// A usage error writes no row and one message in one shape, whatever the
// culprit (the whole catalogue of messages is in options_test.cpp).
TEST_F(BrokvalCalcTest, UsageErrorsWriteNothingAndOneMessageInOneShape) {
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"-x", "brokval-calc: unknown option '-x'\nTry 'brokval-calc --help'.\n"},
        {"--labels --hex", "brokval-calc: --labels cannot be combined with --hex\nTry 'brokval-calc --help'.\n"},
        {"--columns p1 --labels",
         "brokval-calc: --columns cannot be combined with --labels\nTry 'brokval-calc --help'.\n"},
        {"--columns odds_ratio",
         "brokval-calc: unknown column 'odds_ratio'; did you mean 'or'?\nTry 'brokval-calc --help'.\n"},
        {"--columns all,p1",
         "brokval-calc: --columns all cannot be combined with other names\nTry 'brokval-calc --help'.\n"},
        {"--columns p1 --level 95",
         "brokval-calc: invalid level '95': a number strictly between 0 and 1, like 0.95\n"
         "Try 'brokval-calc --help'.\n"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments, "40,30,60,,,100\n");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

TEST_F(BrokvalCalcTest, HelpExplainsTheFormat) {
    const CalcRun run = Calc("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("X11,X12,X21,X22,Xp1,Xp2"), std::string::npos);
    EXPECT_NE(run.out.find("--labels"), std::string::npos);
}

TEST_F(BrokvalCalcTest, MessagesAboutALineNameTheirFileWheneverFilesAreNamed) {
    Write("bad.csv", "0,1,0,1,,\n1,2,3\n");  // two domain errors, then too few fields
    const fs::path good = Write("good.csv", "40,30,60,,,100\n");
    const std::string bad = (dir_ / "bad.csv").string();
    const std::string bare =
        "line 1: sqrt: DOMAIN error\nline 1: sqrt: DOMAIN error\n"
        "line 2: expected 6 comma-separated fields, found 3; line skipped\n";
    const std::string named = bad + ": line 1: sqrt: DOMAIN error\n" + bad + ": line 1: sqrt: DOMAIN error\n" + bad +
                              ": line 2: expected 6 comma-separated fields, found 3; line skipped\n";
    const struct {
        std::string command;
        std::string err;
    } cases[] = {
        {"{calc} < '{dir}/bad.csv'", bare},
        {"{calc} '{dir}/bad.csv'", named},
        {"{calc} '{dir}/good.csv' '{dir}/bad.csv'", named},
        {"{calc} - '{dir}/bad.csv' < '{dir}/bad.csv'", bare + named},
    };
    for (const auto& c : cases) {
        const CalcRun run = Shell(c.command + " > {out}");
        EXPECT_EQ(run.status, 1) << c.command;
        EXPECT_EQ(run.err, c.err) << c.command;
    }
}

// Failures of the disk or the pipeline around the run: each ends with status
// 2 and one message that names the file and the real reason, and no row comes
// from a line that was not read whole.
struct IoFailureCase {
    const char* what;
    const char* command;  // as for Shell; {dir}/cut.csv has its first read end inside a line
    const char* err;      // exact, {dir} filled in
    int typicalRows;      // rows expected on {out}; -1 when the output is not captured
    bool needsStrace = false;
};

void PrintTo(const IoFailureCase& c, std::ostream* os) { *os << c.what; }

class IoFailureTest : public BrokvalCalcTest, public ::testing::WithParamInterface<IoFailureCase> {
protected:
    // Two table lines, a comment that fills the first read but 16 bytes, and
    // a line of which the read carries "40,,60,7,100,100" – six fields that
    // would make a row with X12 = 93 instead of 993 – then more lines.
    void WriteCutFile() {
        struct stat info {};
        ASSERT_EQ(::stat(Write("cut.csv", "").c_str(), &info), 0);
        const std::size_t firstRead = info.st_blksize > 0 ? static_cast<std::size_t>(info.st_blksize) : BUFSIZ;
        const std::string rows = "40,30,60,,,100\n40,30,60,,,100\n";
        const std::string cut = "40,,60,7,100,1000\n";
        ASSERT_GT(firstRead, rows.size() + 20);
        const std::string comment = "#" + std::string(firstRead - 16 - rows.size() - 2, '-') + "\n";
        Write("cut.csv", rows + comment + cut + rows);
    }
};

TEST_P(IoFailureTest, EndsWithStatus2AndTheRealReason) {
    const IoFailureCase& c = GetParam();
    if (c.needsStrace && std::system("strace -qq -o /dev/null true 2>/dev/null") != 0)
        GTEST_SKIP() << "strace cannot trace here";
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    WriteCutFile();
    const CalcRun run = Shell(c.command);
    std::string err = c.err;
    Fill(err, "{dir}", dir_.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, err);
    if (c.typicalRows >= 0) {
        std::string out = kNumbersHeader;
        for (int i = 0; i < c.typicalRows; ++i) out += kTypicalRow;
        EXPECT_EQ(run.out, out);
    }
}

// At 485 rows the gathered output first reaches 64 KiB and is handed over
// while input is still being read: the write that fails is not the last call
// of the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoFailureTest,
    ::testing::Values(
        IoFailureCase{"full disk before the buffer boundary", "yes 40,30,60,,,100 | head -1 | {calc} > /dev/full",
                      "brokval-calc: cannot write the results: No space left on device\n", -1},
        IoFailureCase{"full disk at the buffer boundary", "yes 40,30,60,,,100 | head -485 | {calc} > /dev/full",
                      "brokval-calc: cannot write the results: No space left on device\n", -1},
        IoFailureCase{"endless input into a full disk ends",
                      "yes 40,30,60,,,100 | timeout 60 {calc} > /dev/full",
                      "brokval-calc: cannot write the results: No space left on device\n", -1},
        IoFailureCase{"closed output at the buffer boundary", "yes 40,30,60,,,100 | head -485 | {calc} >&-",
                      "brokval-calc: cannot write the results: Bad file descriptor\n", -1},
        // The input file then takes the output's descriptor; it is read-only.
        IoFailureCase{"closed output with a named file", "{calc} '{dir}/cut.csv' >&-",
                      "brokval-calc: cannot write the results: Bad file descriptor\n", -1},
        IoFailureCase{"a folder as the only file", "{calc} '{dir}' > {out}",
                      "brokval-calc: cannot read {dir}: Is a directory\n", 0},
        IoFailureCase{"a folder as standard input", "{calc} < '{dir}' > {out}",
                      "brokval-calc: cannot read standard input: Is a directory\n", 0},
        IoFailureCase{"a read failure mid-line",
                      "strace -qq -o /dev/null -P '{dir}/cut.csv' -e trace=read -e inject=read:error=EIO:when=2 "
                      "{calc} '{dir}/cut.csv' > {out}",
                      "brokval-calc: cannot read {dir}/cut.csv: Input/output error\n", 2, true},
        // A failure outweighs a skipped line.
        IoFailureCase{"a bad line and a missing file", "printf '1,2,3\\n' | {calc} - '{dir}/missing.csv' > {out}",
                      "line 1: expected 6 comma-separated fields, found 3; line skipped\n"
                      "brokval-calc: cannot open {dir}/missing.csv: No such file or directory\n",
                      0},
        // Once the results cannot be delivered no further file is opened: a
        // FIFO nobody writes to would hold the run forever.
        IoFailureCase{"no file is opened after the output failed",
                      "mkfifo '{dir}/fifo' && yes 40,30,60,,,100 | head -485 | timeout 60 {calc} - '{dir}/fifo' "
                      "> /dev/full",
                      "brokval-calc: cannot write the results: No space left on device\n", -1}),
    [](const ::testing::TestParamInfo<IoFailureCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(BrokvalCalcTest, StreamsLargeInputs) {
    std::string input;
    for (int i = 0; i < 50000; ++i) input += std::to_string(i % 97) + ",5," + std::to_string(100 - i % 97) + ",,,9\n";
    const CalcRun run = Calc("", input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 50001);
}

// --columns: the catalogue's statistics after the completed counts.
constexpr const char* kAllColumnsHeader =
    "X11\tX12\tX21\tX22\tXp1\tXp2\tp1\tp2\tdiff\twilson1_lo\twilson1_hi\twilson2_lo\twilson2_hi\texact1_lo\t"
    "exact1_hi\texact2_lo\texact2_hi\twald_lo\twald_hi\tnewcombe_lo\tnewcombe_hi\tac_lo\tac_hi\tz\tp_z\tp_yates\t"
    "p_fisher\th\trr\trr_lo\trr_hi\tor\tor_lo\tor_hi\tmn_lo\tmn_hi\tmee_lo\tmee_hi\trr_mn_lo\trr_mn_hi\t"
    "or_mn_lo\tor_mn_hi\tp_midp\tor_cmle\tor_exact_lo\tor_exact_hi\n";

TEST_F(BrokvalCalcTest, AllColumnsOfTheTypicalUseAnEmptyGroupAndAFailedTable) {
    const CalcRun run = Calc("--columns all", "40,30,60,,,100\n0,3,0,7,,\n,30,70,,50,100\n");
    EXPECT_EQ(run.status, 1);  // the failed table
    EXPECT_EQ(run.err, "line 3: group 1: X11 = Xp1 - X21 = -20 is below 0; statistics NA\n");
    std::string naRow;
    for (int i = 0; i < 40; ++i) naRow += "\tNA";
    EXPECT_EQ(run.out,
              std::string(kAllColumnsHeader) +
                  "40\t30\t60\t70\t100\t100\t0.4\t0.3\t0.1\t0.3094012864324589\t0.49799741320893826\t"
                  "0.2189488529493276\t0.39584854633346667\t0.3032947687028774\t0.5027908495776652\t"
                  "0.21240642048953662\t0.39981467617980415\t-0.03147838108648725\t0.23147838108648724\t"
                  "-0.03189037392596953\t0.22717225103721764\t-0.03242432048995844\t0.22850275186250746\t"
                  "1.4824986333222023\t0.13820766697402578\t0.18212234100949476\t0.18193241490144094\t"
                  "0.21015892527715724\t1.3333333333333333\t0.9084119442371806\t1.9570171760242854\t"
                  "1.5555555555555556\t0.8660449169492748\t2.7940272369977786\t"
                  "-0.03258386109964985\t0.2294809069792045\t-0.03225202167263856\t0.22916462670182658\t"
                  "0.9117085143296516\t1.9648534100112685\t0.8670720915414817\t2.7903416862665056\t"
                  "0.14227432133610193\t1.5521026816062866\t0.8317265950891316\t2.918958760438883\n"
                  "0\t3\t0\t7\t0\t10\tNA\t0.3\tNA\tNA\tNA\t0.10779126740630102\t0.6032218525388546\tNA\tNA\t"
                  "0.06673951117773447\t0.6524528500599973" + naRow.substr(0, 29 * 3) + "\n"
                  "NA\t30\t70\t70\t50\t100" + naRow + "\n");
}

// The tables a statistician types: x = n and x = 0 as count and total, blanks
// around a count, texts and negative numbers in fields; every line keeps its
// row, each failure its message, and the run ends with status 1.
TEST_F(BrokvalCalcTest, ColumnsModeReadsTablesAsAStatisticianTypesThem) {
    const CalcRun run = Calc("--columns p1,p2,p_midp", "22,0,,,22,102\n 40 ,30 ,60,,,100\nyes,1,2,,,\n-1,2,3,,,\n"
                                                      "40,30,60,70,101,100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "X11\tX12\tX21\tX22\tXp1\tXp2\tp1\tp2\tp_midp\n"
                       "22\t0\t0\t102\t22\t102\t1\t0\t7.175066786244521e-25\n"
                       "40\t30\t60\t70\t100\t100\t0.4\t0.3\t0.14227432133610193\n"
                       "NA\t1\t2\tNA\tNA\tNA\tNA\tNA\tNA\n"
                       "NA\t2\t3\tNA\tNA\tNA\tNA\tNA\tNA\n"
                       "40\t30\t60\t70\t101\t100\tNA\tNA\tNA\n");
    EXPECT_EQ(run.err, "line 3: X11 is not a count: \"yes\"; statistics NA\n"
                       "line 4: X11 is not a count: \"-1\"; statistics NA\n"
                       "line 5: group 1: X11 + X21 = 100 is not Xp1 = 101; statistics NA\n");
    // The window's rules stay in the window's modes.
    EXPECT_EQ(Calc("", "22,0,,,22,102\n").out, std::string(kNumbersHeader) +
                                                   "22\t0\t0\t102\t22\t102\tFejl i data indtastningen\n");
}

// A stream without line feeds is one line longer than any table: it is
// skipped without being held, under a memory limit far below its length, and
// the lines after it are read.
TEST_F(BrokvalCalcTest, ALineLongerThanAnyTableIsSkippedWithoutHoldingIt) {
    for (const char* mode : {"--columns p1", ""}) {
        const CalcRun run = Shell(std::string("(printf '40,30,60,,,100\\n'; head -c 100000000 /dev/zero; "
                                              "printf '\\n10,20,30,,,100\\n') | (ulimit -v 40000; {calc} ") +
                                  mode + " > {out})");
        EXPECT_EQ(run.status, 1) << mode;
        EXPECT_EQ(run.err, "line 2: longer than 4096 bytes; line skipped\n") << mode;
        EXPECT_NE(run.out.find("\n10\t20\t30\t80\t40\t100\t"), std::string::npos) << mode << run.out;
    }
}

TEST_F(BrokvalCalcTest, ColumnsInTheOrderGivenAtTheLevelGiven) {
    const std::string input = "5,0,5,9,,\n";
    EXPECT_EQ(Calc("--columns or,rr,p_fisher,wilson2_lo", input).out,
              "X11\tX12\tX21\tX22\tXp1\tXp2\tor\trr\tp_fisher\twilson2_lo\n"
              "5\t0\t5\t9\t10\t9\tInf\tInf\t0.032507739938080496\t0\n");
    const CalcRun wide = Calc("--columns=wilson1_hi,p_fisher --level 0.99", input);
    const CalcRun narrow = Calc("--level=0.9 --columns wilson1_hi,p_fisher", input);
    EXPECT_EQ(wide.status, 0);
    EXPECT_EQ(wide.out, "X11\tX12\tX21\tX22\tXp1\tXp2\twilson1_hi\tp_fisher\n"
                        "5\t0\t5\t9\t10\t9\t0.8157744817527646\t0.032507739938080496\n");
    EXPECT_EQ(narrow.out, "X11\tX12\tX21\tX22\tXp1\tXp2\twilson1_hi\tp_fisher\n"
                          "5\t0\t5\t9\t10\t9\t0.7307281788617328\t0.032507739938080496\n");
}

TEST_F(BrokvalCalcTest, ListColumnsNamesTheWholeCatalogueInOrder) {
    const CalcRun run = Calc("--list-columns");
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::string names = "X11\tX12\tX21\tX22\tXp1\tXp2";
    while (std::getline(lines, line)) {
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_GT(line.size(), name.size() + 20) << "no description and reference: " << line;
        names += "\t" + name;
    }
    EXPECT_EQ(names + "\n", kAllColumnsHeader);  // --columns all uses the same order
    EXPECT_NE(run.out.find("p_fisher     Fisher's exact test, two-sided"), std::string::npos);
    EXPECT_NE(run.out.find("R fisher.test"), std::string::npos);
}

TEST_F(BrokvalCalcTest, HelpExplainsTheColumns) {
    const std::string help = Calc("--help").out;
    for (const char* text : {"--columns LIST", "--columns all", "--level L", "--list-columns", "Newcombe",
                             "Clopper-Pearson", "Fisher", "NA", "Inf"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
