// Drives the real brokval-calc binary: arguments, input files, exit status.
#include "tests/cli/calc_run.h"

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
#include <vector>

#include "stats/methods.h"

namespace {

namespace fs = std::filesystem;

using brokval::testing::CalcRun;

class BrokvalCalcTest : public brokval::testing::CalcRunTest {};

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
    "or_mn_lo\tor_mn_hi\tp_midp\tor_cmle\tor_exact_lo\tor_exact_hi\tp_ss\tp_ss_bb\tp_boschloo\tp_boschloo_bb\t"
    "rr_koopman_lo\trr_koopman_hi\trr_adjlog_lo\trr_adjlog_hi\trr_asinh_lo\trr_asinh_hi\trr_mover_lo\t"
    "rr_mover_hi\tor_bp_lo\tor_bp_hi\tor_bp_midp_lo\tor_bp_midp_hi\tor_cornfield_midp_lo\tor_cornfield_midp_hi\t"
    "or_asinh_lo\tor_asinh_hi\tor_mover_lo\tor_mover_hi\t"
    "p_chi2_n1\tg2\tp_g2\tz_unpooled\tp_z_unpooled\tjeffreys1_lo\tjeffreys1_hi\tjeffreys2_lo\tjeffreys2_hi\t"
    "z_score\tp_score\tp_tost\tp_score_exact\tp_tost_exact\n";

// A group beyond what the exact unconditional tests take: NA, said once a
// line with the columns it concerns, and the run still succeeds.
TEST_F(BrokvalCalcTest, ExactUnconditionalTestsBeyondTheirLimitSayWhichColumns) {
    const CalcRun run = Calc("--columns p_ss,p_fisher,p_boschloo_bb", "10,10,4991,4990,,\n1,2,3,4,,\n10,10,4990,4990,,\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "line 1: p_ss, p_boschloo_bb take at most 5000 observations a group; NA\n");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
              "X11\tX12\tX21\tX22\tXp1\tXp2\tp_ss\tp_fisher\tp_boschloo_bb\n"
              "10\t10\t4991\t4990\t5001\t5000\tNA\t1\tNA\n");
    const CalcRun one = Calc("--columns p_ss", "10,10,4991,4990,,\n");
    EXPECT_EQ(one.err, "line 1: p_ss takes at most 5000 observations a group; NA\n");
}

// Columns of two limits beyond both: each limit with its own columns, in one
// message; only the exact score tests beyond theirs: only those.
TEST_F(BrokvalCalcTest, ColumnsOfTwoLimitsSayEachLimit) {
    const CalcRun both = Calc("--columns p_score_exact,p_ss,p_tost_exact --equivalence -0.1,0.1",
                              "10,10,4991,4990,,\n10,10,491,490,,\n");
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.err.substr(both.err.find('\n') + 1),
              "line 1: p_score_exact, p_tost_exact take at most 500 observations a group and p_ss at most 5000; NA\n"
              "line 2: p_score_exact, p_tost_exact take at most 500 observations a group; NA\n");
}

TEST_F(BrokvalCalcTest, AllColumnsOfTheTypicalUseAnEmptyGroupAndAFailedTable) {
    const CalcRun run = Calc("--columns all", "40,30,60,,,100\n0,3,0,7,,\n,30,70,,50,100\n");
    EXPECT_EQ(run.status, 1);  // the failed table
    EXPECT_EQ(run.err, "line 3: group 1: X11 = Xp1 - X21 = -20 is below 0; statistics NA\n");
    std::string naRow;
    for (int i = 0; i < 76; ++i) naRow += "\tNA";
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
                  "0.14227432133610193\t1.5521026816062866\t0.8317265950891316\t2.918958760438883\t"
                  "0.14732212583342152\t0.14422222779197946\t0.14412218650638614\t0.14422218650638613\t"
                  "0.912565394725028\t1.9629405909264888\t0.9081339947608205\t1.9416030007721676\t"
                  "0.9105185598112673\t1.9524893354686548\t0.9133801921295597\t1.9541784558890685\t"
                  "0.8389420464308062\t2.8218194958672886\t0.8767978563520764\t2.8218194958672886\t"
                  "0.8634905360466634\t2.807207216366388\t0.8704148815640786\t2.753629685155481\t"
                  "0.8689383290154093\t2.780994095611551\t0.1391970529236757\t2.2034618010230034\t"
                  "0.13770118786286392\t1.4907119849998598\t0.13603712811414362\t0.30795229848852\t"
                  "0.4977432628019683\t0.21684142861880507\t0.39454650663077323\t"
                  "1.4824986333222023\t0.13820766697402578\tNA\t0.14732212583341678\tNA\n"
                  "0\t3\t0\t7\t0\t10\tNA\t0.3\tNA\tNA\tNA\t0.10779126740630102\t0.6032218525388546\tNA\tNA\t"
                  "0.06673951117773447\t0.6524528500599973" + naRow.substr(0, (29 + 4 + 25) * 3) +
                  "\t0.09269459393815316\t0.6058183181486713" + naRow.substr(0, 5 * 3) + "\n"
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
    EXPECT_EQ(run.err, "line 3: X11 is not a count: 'yes'; statistics NA\n"
                       "line 4: X11 is not a count: '-1'; statistics NA\n"
                       "line 5: group 1: X11 + X21 = 100 is not Xp1 = 101; statistics NA\n");
    // The window's rules stay in the window's modes.
    EXPECT_EQ(Calc("", "22,0,,,22,102\n").out, std::string(kNumbersHeader) +
                                                   "22\t0\t0\t102\t22\t102\tFejl i data indtastningen\n");
}

// A stream without line feeds is one line longer than any table: it is
// skipped without being held, under a memory limit far below its length, and
// the lines after it are read.
// AddressSanitizer reserves terabytes of address space for its shadow, so
// a build with it cannot run under a limit of address space; there the line
// is still skipped and the lines after it read, without the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kAddressSpaceLimit = "";
#else
constexpr const char* kAddressSpaceLimit = "ulimit -v 40000; ";
#endif

TEST_F(BrokvalCalcTest, ALineLongerThanAnyTableIsSkippedWithoutHoldingIt) {
    for (const char* mode : {"--columns p1", ""}) {
        const CalcRun run = Shell(std::string("(printf '40,30,60,,,100\\n'; head -c 100000000 /dev/zero; "
                                              "printf '\\n10,20,30,,,100\\n') | (") +
                                  kAddressSpaceLimit + "{calc} " + mode + " > {out})");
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
    for (const char* text : {"--columns LIST", "--columns all", "--level L", "--list-columns", "NA", "Inf"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // Every method of the table is named, so that a new one is in the help at once.
    for (const brokval::stats::Method& method : brokval::stats::kMethods)
        EXPECT_NE(help.find(" " + std::string(method.name) + (&method == std::end(brokval::stats::kMethods) - 1 ? "." : ",")),
                  std::string::npos)
            << method.name;
}

// --label: the first field is the label, the first column of every row.
TEST_F(BrokvalCalcTest, TheLabelComesFirstInEveryModeThatPrintsRows) {
    const std::string input = "  Centre A ,40,30,60,,,100\nB,,30,70,,50,100\n";
    const CalcRun numbers = Calc("--label", input);
    EXPECT_EQ(numbers.status, 0);
    EXPECT_EQ(numbers.err, "");
    EXPECT_EQ(numbers.out, std::string("label\t") + kNumbersHeader + "Centre A\t" + kTypicalRow +
                               "B\t-20\t30\t70\t70\t50\t100\tFejl i data indtastningen\n");
    EXPECT_EQ(Calc("--label --columns p1,diff", input).out,
              "label\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\tdiff\n"
              "Centre A\t40\t30\t60\t70\t100\t100\t0.4\t0.1\n"
              "B\tNA\t30\t70\t70\t50\t100\tNA\tNA\n");
    for (const char* format : {"--labels", "--hex"}) {
        const std::string out = Calc(std::string("--label ") + format, input).out;
        const std::string plain = Calc(format, "40,30,60,,,100\n,30,70,,50,100\n").out;
        const std::size_t firstRow = plain.find('\n') + 1;
        const std::size_t secondRow = plain.find('\n', firstRow) + 1;
        EXPECT_EQ(out, "label\t" + plain.substr(0, firstRow) + "Centre A\t" +
                           plain.substr(firstRow, secondRow - firstRow) + "B\t" + plain.substr(secondRow))
            << format;
    }
}

TEST_F(BrokvalCalcTest, ALineWithAWrongLabelOrTooFewFieldsIsReportedAndSkipped) {
    std::string longest;
    for (int i = 0; i < 64; ++i) longest += "\xc3\xa6";  // 64 characters, 128 bytes
    const std::string input =
        longest + ",1,2,3,4,,\n" + longest + "x,1,2,3,4,,\nA\tB,1,2,3,4,,\nC,1,2\nD\n,1,2,3,4,,\n";
    const CalcRun run = Calc("--label --columns p1", input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "line 2: label longer than 64 characters; line skipped\n"
              "line 3: label holds a tab or another control character; line skipped\n"
              "line 4: expected a label and 6 comma-separated fields after it, found 2; line skipped\n"
              "line 5: expected a label and 6 comma-separated fields after it, found 0; line skipped\n");
    EXPECT_EQ(run.out, "label\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\n" + longest +
                           "\t1\t2\t3\t4\t4\t6\t0.25\n\t1\t2\t3\t4\t4\t6\t0.25\n");
}

constexpr const char* kPooledHeader =
    "k\tcmh\tp_cmh\tp_cmh_cc\tmh_rd\tmh_rd_lo\tmh_rd_hi\tq_rd\tp_q_rd\ti2_rd\ttau2_rd\tdl_rd\tdl_rd_lo\tdl_rd_hi\t"
    "mh_rr\tmh_rr_lo\tmh_rr_hi\tq_rr\tp_q_rr\ti2_rr\ttau2_rr\tdl_rr\tdl_rr_lo\tdl_rr_hi\tmh_or\tmh_or_lo\tmh_or_hi\t"
    "q_or\tp_q_or\ti2_or\ttau2_or\tdl_or\tdl_or_lo\tdl_or_hi\tbd\tp_bd\n";

// R's mantelhaen.test example, cured rabbits by delay per penicillin level,
// with a table that cannot be completed and one with an empty group: both
// left out, and said so. The table that cannot be completed is a bad line,
// named as --columns names it, so that a typo never changes a pooled value
// in silence.
TEST_F(BrokvalCalcTest, PoolsTheStrataAndSaysWhatWasLeftOut) {
    const std::string rabbits =
        "1/8,0,0,6,5,,\n1/4,3,0,3,6,,\nbroken,,30,70,,50,100\n1/2,6,2,0,4,,\nnone,4,0,5,0,,\n1,5,6,1,0,,\n"
        "4,2,5,0,0,,\n";
    const CalcRun run = Calc("--label --pool", rabbits);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "line 3: group 1: X11 = Xp1 - X21 = -20 is below 0; table left out\n"
              "brokval-calc: 1 table left out: cannot be completed\n"
              "brokval-calc: 1 stratum left out: a group without observations\n"
              "brokval-calc: 2 strata left out of q_rr, p_q_rr, i2_rr, tau2_rr and dl_rr: both groups at 0 or both "
              "at 1\n"
              "brokval-calc: 2 strata left out of q_or, p_q_or, i2_or, tau2_or and dl_or: both groups at 0 or both "
              "at 1\n");
    // p_cmh_cc: R gives 0.04747; the common odds ratio is 7 with [1.027, 47.73].
    EXPECT_EQ(run.out,
              std::string(kPooledHeader) +
                  "5\t5.6571428571428575\t0.017384420352066186\t0.0474722551429182\t0.228035538005923\t"
                  "0.041966669504802157\t0.41410440650704383\t10.471819612824422\t0.03318738919663743\t"
                  "61.80224499759947\t0.06067390110110131\t0.14429099819166924\t-0.13235094072116707\t"
                  "0.4209329371045056\t1.5526315789473684\t1.0306382782183252\t2.339001831090476\t"
                  "5.798426212918271\t0.055066534512565046\t65.50788219837627\t0.5321844872021843\t"
                  "1.6459290691201514\t0.5651935049865044\t4.7931946787665485\t7\t1.0267126884616673\t"
                  "47.72513338022259\t3.943785359155552\t0.13919315869748386\t49.287300959293525\t"
                  "2.7523997104851974\t4.589553516899969\t0.31654041799232646\t66.54442935941123\t"
                  "8.358315601464584\t0.015311397385731404\n");
    // without labels the same tables pool the same
    EXPECT_EQ(Calc("--pool --level 0.95", "0,0,6,5,,\n3,0,3,6,,\n6,2,0,4,,\n5,6,1,0,,\n2,5,0,0,,\n").out, run.out);
}

// A field that is no count leaves its table out, by name and with exit 1; an
// input that cannot be read leaves no pooled row at all, since a pooled
// value over the inputs that happened to be read is not the one asked for.
TEST_F(BrokvalCalcTest, PoolingNamesTheTablesItCannotUse) {
    const std::string tables = "10,20,,,100,100\nabc,1,2,3,4,5\n12,22,,,100,100\n";
    const CalcRun typo = Calc("--pool", tables);
    EXPECT_EQ(typo.status, 1);
    EXPECT_EQ(typo.err,
              "line 2: X11 is not a count: 'abc'; table left out\n"
              "brokval-calc: 1 table left out: cannot be completed\n");
    EXPECT_EQ(typo.out.substr(0, typo.out.find('\n') + 1), kPooledHeader);

    const std::filesystem::path good = dir_ / "good.csv";
    std::ofstream(good) << "10,20,,,100,100\n12,22,,,100,100\n";
    const CalcRun partial = Calc("--pool '" + good.string() + "' '" + (dir_ / "missing.csv").string() + "'");
    EXPECT_EQ(partial.status, 2);
    EXPECT_EQ(partial.out, "");
    EXPECT_EQ(partial.err, "brokval-calc: cannot open " + (dir_ / "missing.csv").string() +
                               ": No such file or directory\n"
                               "brokval-calc: no pooled row: not every input could be read\n");
}

TEST_F(BrokvalCalcTest, OneStratumPoolsToNA) {
    const CalcRun run = Calc("--pool", "12,7,28,31,,\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "brokval-calc: fewer than two strata: the pooled values are NA\n");
    std::string row = "1";
    for (int i = 1; i < 36; ++i) row += "\tNA";
    EXPECT_EQ(run.out, std::string(kPooledHeader) + row + "\n");
}

TEST_F(BrokvalCalcTest, PlotsEachFormatAndPrintsWhatTheSameOptionsPrintWithout) {
    const std::string input = "Aarhus,12,7,28,31,,\nOdense,30,18,90,97,,\nVejle,0,0,10,0,,\n";
    const std::string printed = Calc("--label --pool --level 0.9", input).out;
    const struct {
        const char* file;
        std::string start;
    } formats[] = {{"forest.svg", "<?xml"}, {"forest.PDF", "%PDF-"}, {"forest.png", "\x89PNG\r\n"}};
    for (const auto& f : formats) {
        const fs::path plot = dir_ / f.file;
        const CalcRun run = Calc("--label --pool --level 0.9 --plot '" + plot.string() + "' --measure rr", input);
        EXPECT_EQ(run.status, 0) << f.file;
        EXPECT_EQ(run.out, printed) << f.file;
        EXPECT_EQ(Read(plot).substr(0, f.start.size()), f.start) << f.file;
    }
    // with the window's rows too, and the interval named
    const fs::path plot = dir_ / "rows.svg";
    const CalcRun rows = Calc("--plot '" + plot.string() + "' --measure rd --interval wald", "40,30,60,,,100\n");
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(rows.out, std::string(kNumbersHeader) + kTypicalRow);
    EXPECT_TRUE(fs::exists(plot));
}

TEST_F(BrokvalCalcTest, APlotThatCannotBeWrittenFailsAfterTheRows) {
    const CalcRun run = Calc("--columns p1 --plot /nonexistent/forest.svg", "40,30,60,,,100\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "brokval-calc: cannot write /nonexistent/forest.svg: No such file or directory\n");
    EXPECT_EQ(run.out, "X11\tX12\tX21\tX22\tXp1\tXp2\tp1\n40\t30\t60\t70\t100\t100\t0.4\n");
    // More rows than a plot shows: refused before drawing, the previous plot kept.
    const fs::path plot = dir_ / "kept.svg";
    std::ofstream(plot) << "the previous plot";
    std::string many;
    for (int i = 0; i < 3001; ++i) many += "40,30,60,,,100\n";
    const CalcRun tooMany = Calc("--columns p1 --plot '" + plot.string() + "'", many);
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_EQ(tooMany.err,
              "brokval-calc: cannot draw " + plot.string() + ": 3001 rows are more than a plot shows (at most 3000)\n");
    EXPECT_EQ(Read(plot), "the previous plot");
}

TEST_F(BrokvalCalcTest, HelpExplainsPoolingAndThePlot) {
    const std::string help = Calc("--help").out;
    for (const char* text : {"--label", "--pool", "--plot FILE", "--measure", "--interval", "Mantel-Haenszel",
                             "DerSimonian-Laird", "Breslow-Day", "metafor"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST_F(BrokvalCalcTest, SampleSizeOfEachMethodAsked) {
    const CalcRun run = Calc("--sample-size --methods normal,fisher,arcsine",
                             "0.5,0.75,0.9\n0.3,0.2,0.8,2\n# planned\n0.4,0.4,0.8\n0,1,0.9\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "p1\tp2\tpower\tratio\tn1_normal\tn2_normal\tpower_normal\tn1_fisher\tn2_fisher\tpower_fisher\t"
              "n1_arcsine\tn2_arcsine\tpower_arcsine\n"
              "0.5\t0.75\t0.9\t1\t77\t77\t0.901104317651473\t85\t85\t0.9012605525243536\t77\t77\t0.9012803611371782\n"
              "0.3\t0.2\t0.8\t2\t216\t432\t0.800618978596384\t225\t450\t0.8015517380686978\t219\t438\t"
              "0.8004181968433809\n"
              "0.4\t0.4\t0.8\t1\tNA\tNA\tNA\tNA\tNA\tNA\tNA\tNA\tNA\n"
              "0\t1\t0.9\t1\tNA\tNA\tNA\t4\t4\t1\t3\t3\t0.9704659115124052\n");
}

TEST_F(BrokvalCalcTest, SampleSizeOfEveryMethodByDefault) {
    const CalcRun run = Calc("--sample-size", "0.3,0.2,0.8\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "p1\tp2\tpower\tratio\tn1_normal\tn2_normal\tpower_normal\tn1_normal_cc\tn2_normal_cc\t"
              "power_normal_cc\tn1_arcsine\tn2_arcsine\tpower_arcsine\tn1_fisher\tn2_fisher\tpower_fisher\t"
              "n1_z_exact\tn2_z_exact\tpower_z_exact\n"
              "0.3\t0.2\t0.8\t1\t294\t294\t0.8011387796046541\t313\t313\t0.8002262948700731\t292\t292\t"
              "0.8004181968433809\t311\t311\t0.8004486360342931\t292\t292\t0.8005784689165522\n");
}

TEST_F(BrokvalCalcTest, PowerAtTheLevelAndAlternativeGiven) {
    const CalcRun run = Calc("--power --alpha 0.01 --alternative greater --methods z_exact,normal",
                             "0.5,0.75,50,50\n0.3,0.2,300,150\n1,0,3,3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "p1\tp2\tn1\tn2\tpower_z_exact\tpower_normal\n"
              "0.5\t0.75\t50\t50\t3.549085020889003e-07\t1.8811117430318502e-07\n"
              "0.3\t0.2\t300\t150\t0.4782963332718219\t0.47273358132209914\n"
              "1\t0\t3\t3\t1\tNA\n");
    // power.prop.test(n = 50, p1 = .5, p2 = .75, strict = TRUE): both tails.
    EXPECT_EQ(Calc("--power --methods normal", "0.5,0.75,50,50\n").out,
              "p1\tp2\tn1\tn2\tpower_normal\n0.5\t0.75\t50\t50\t0.740167193453611\n");
}

TEST_F(BrokvalCalcTest, PlanningLinesOutOfRangeAreSkippedAndNamed) {
    const fs::path sizes = Write("sizes.csv", "1.5,0.2,0.8\n0.3,0.2,0.8\n0.3,0.2,1\n0.3,0.2,0.8,0\n0.3,0.2\n");
    const CalcRun run = Shell("{calc} --sample-size --methods normal '" + sizes.string() + "' > {out}");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "p1\tp2\tpower\tratio\tn1_normal\tn2_normal\tpower_normal\n"
                       "0.3\t0.2\t0.8\t1\t294\t294\t0.8011387796046541\n");
    const std::string name = sizes.string();
    EXPECT_EQ(run.err, name + ": line 1: p1 is outside [0, 1]: '1.5'; line skipped\n" +
                           name + ": line 3: power is outside (0, 1): '1'; line skipped\n" +
                           name + ": line 4: ratio is not a positive number: '0'; line skipped\n" +
                           name + ": line 5: expected 3 or 4 comma-separated fields p1,p2,power[,ratio], found 2; "
                                  "line skipped\n");
    const CalcRun power = Calc("--power --methods arcsine", "0.5,0.75,0,50\n0.5,0.75,50,2147483648\n");
    EXPECT_EQ(power.status, 1);
    EXPECT_EQ(power.out, "p1\tp2\tn1\tn2\tpower_arcsine\n");
    EXPECT_EQ(power.err, "line 1: n1 is not a whole number from 1 to 2147483647: '0'; line skipped\n"
                         "line 2: n2 is not a whole number from 1 to 2147483647: '2147483648'; line skipped\n");
}

// Beyond their size limits the exact methods give NA, with one message for
// the line; the row is still a result.
TEST_F(BrokvalCalcTest, ExactMethodsBeyondTheirLimitGiveNAWithOneMessage) {
    const CalcRun power = Calc("--power", "0.3,0.2,6000,100\n");
    EXPECT_EQ(power.status, 0);
    EXPECT_EQ(power.out, "p1\tp2\tn1\tn2\tpower_normal\tpower_normal_cc\tpower_arcsine\tpower_fisher\tpower_z_exact\n"
                         "0.3\t0.2\t6000\t100\t0.5936416077935165\t0.5442732598556383\t0.6333774531243055\tNA\tNA\n");
    EXPECT_EQ(power.err, "line 1: fisher, z_exact: exact power is computed up to 5000 per group; NA\n");
    const CalcRun size = Calc("--sample-size --methods z_exact,normal", "0.3,0.2,0.8,100\n");
    EXPECT_EQ(size.status, 0);
    EXPECT_EQ(size.out, "p1\tp2\tpower\tratio\tn1_z_exact\tn2_z_exact\tpower_z_exact\tn1_normal\tn2_normal\t"
                        "power_normal\n"
                        "0.3\t0.2\t0.8\t100\tNA\tNA\tNA\t139\t13900\t0.8015166295528781\n");
    EXPECT_EQ(size.err,
              "line 1: z_exact: no size up to 2000 per group, the exact search's limit, reaches the power; NA\n");
}

// The exact unconditional tests are planned when named, not under all; one
// message names the methods of each limit.
TEST_F(BrokvalCalcTest, UnconditionalTestsArePlannedWhenNamed) {
    const CalcRun power = Calc("--power --alternative greater --methods suissa_shuster,boschloo_bb,fisher",
                               "0.7,0.2,20,25\n0.3,0.2,1001,10\n");
    EXPECT_EQ(power.status, 0);
    EXPECT_EQ(power.out, "p1\tp2\tn1\tn2\tpower_suissa_shuster\tpower_boschloo_bb\tpower_fisher\n"
                         "0.7\t0.2\t20\t25\t0.9665397888407756\t0.9681728244432223\t0.9412062743138312\n"
                         "0.3\t0.2\t1001\t10\tNA\tNA\t0.10708040905806701\n");
    EXPECT_EQ(power.err,
              "brokval-calc: H0: p1 - p2 <= 0 against H1: p1 - p2 > 0 (group 1's proportion is higher than group "
              "2's)\nline 2: suissa_shuster, boschloo_bb: exact power is computed up to 1000 per group; NA\n");
    const CalcRun size = Calc("--sample-size --methods boschloo", "0.15,0.55,0.8\n0.3,0.25,0.8,100\n");
    EXPECT_EQ(size.status, 0);
    EXPECT_EQ(size.out, "p1\tp2\tpower\tratio\tn1_boschloo\tn2_boschloo\tpower_boschloo\n"
                        "0.15\t0.55\t0.8\t1\t22\t22\t0.817408641490285\n"
                        "0.3\t0.25\t0.8\t100\tNA\tNA\tNA\n");
    EXPECT_EQ(size.err,
              "line 2: boschloo: no size up to 500 per group, the exact search's limit, reaches the power; NA\n");
    EXPECT_EQ(Calc("--power --null -0.1 --methods boschloo", "0.3,0.2,20,20\n").err,
              "brokval-calc: method 'boschloo' plans only p1 = p2: with --null or --equivalence use wald, score or "
              "score_exact\nTry 'brokval-calc --help'.\n");
}

TEST_F(BrokvalCalcTest, PlanningUsageErrorsWriteNothingAndOneMessageInOneShape) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--sample-size --power", "--sample-size cannot be combined with --power"},
        {"--power --columns p1", "--power cannot be combined with --columns"},
        {"--sample-size --hex", "--sample-size cannot be combined with --hex"},
        {"--power --alpha 1", "invalid alpha '1': a number strictly between 0 and 1, like 0.05"},
        {"--sample-size --alternative two.sided", "unknown alternative 'two.sided': two-sided, greater or less"},
        {"--power --methods normal,exact", "unknown method 'exact' (brokval-calc --list-methods names them)"},
        {"--alpha 0.01", "--alpha is only for --sample-size, --power and --paired"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments, "0.3,0.2,0.8\n");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, std::string("brokval-calc: ") + c.message + "\nTry 'brokval-calc --help'.\n")
            << c.arguments;
    }
}

TEST_F(BrokvalCalcTest, ListMethodsGivesEachFormulaAndReference) {
    const CalcRun run = Calc("--list-methods");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "normal       pooled z test: Phi((d - z s0)/s1) + Phi((-d - z s0)/s1)   "
              "R power.prop.test(strict = TRUE); statsmodels power_proportions_2indep\n"
              "normal_cc    the same, Yates-corrected: d - c, c = (1/n1 + 1/n2)/2     "
              "Fleiss, Levin & Paik (2003) ch. 4; Fleiss, Tytun & Ury (1980)\n"
              "arcsine      Cohen's h: Phi(h k - z) + Phi(-h k - z), k^2 = n1 n2/N    "
              "R pwr::pwr.2p2n.test; Cohen (1988) ch. 6\n"
              "fisher       exact power of Fisher's test, p <= alpha; saw-toothed in n  "
              "R fisher.test, every outcome summed\n"
              "z_exact      exact power of the pooled z test, |z| >= z; saw-toothed in n  "
              "R prop.test(correct = FALSE), every outcome summed\n"
              "wald         null V, equivalence: Phi((d - V)/s - z), s unpooled; log rr, log or  "
              "Blackwelder (1982); Chow, Shao & Wang (2008) ch. 4\n"
              "score        null V, equivalence: Phi((d - V - z s0)/s1), s0 restricted at V  "
              "Farrington & Manning (1990)\n"
              "score_exact  null V, equivalence: exact power of p_score; saw-toothed in n  "
              "the columns' z_score, every outcome summed\n"
              "suissa_shuster  exact power of p_ss, p <= alpha; saw-toothed in n         "
              "the columns' p_ss, every outcome summed; Suissa & Shuster (1985)\n"
              "suissa_shuster_bb  exact power of p_ss_bb (gamma 0.0001); saw-toothed in n   "
              "the columns' p_ss_bb, every outcome summed; Berger & Boos (1994)\n"
              "boschloo     exact power of p_boschloo, p <= alpha; saw-toothed in n   "
              "the columns' p_boschloo, every outcome summed; Boschloo (1970)\n"
              "boschloo_bb  exact power of p_boschloo_bb (gamma 0.0001); saw-toothed in n  "
              "the columns' p_boschloo_bb, every outcome summed; Berger & Boos (1994)\n");
}

TEST_F(BrokvalCalcTest, HelpExplainsThePlanningModes) {
    const std::string help = Calc("--help").out;
    for (const char* text : {"--sample-size", "--power", "--alpha A", "--alternative", "--methods LIST",
                             "--list-methods", "p1,p2,power[,ratio]", "p1,p2,n1,n2", "saw-tooth"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// Data frames as R's write.csv and pandas' to_csv write them, committed as
// written (tests/cli/tools/data_frames.sh); their id columns kept.
std::string Fixture(const char* name) { return std::string("'") + BROKVAL_CLI_DATA + "/" + name + "'"; }

TEST_F(BrokvalCalcTest, ReadsADataFrameWrittenByR) {
    const CalcRun run = Calc("--columns mn " + Fixture("r_write_csv.csv"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Each row's statistics are those of the same table typed as six fields.
    const std::string typed = Calc("--columns mn_lo,mn_hi", "12,16,,,67,141\n20,10,,,101,105\n").out;
    EXPECT_EQ(typed,
              "X11\tX12\tX21\tX22\tXp1\tXp2\tmn_lo\tmn_hi\n"
              "12\t16\t55\t125\t67\t141\t-0.031604776965443955\t0.18338465495229272\n"
              "20\t10\t81\t95\t101\t105\t0.006405173663604595\t0.20291719188857693\n");
    EXPECT_EQ(run.out,
              "id\tX11\tX12\tX21\tX22\tXp1\tXp2\tmn_lo\tmn_hi\n"
              "1\t12\t16\t55\t125\t67\t141\t-0.031604776965443955\t0.18338465495229272\n"
              "2\t20\t10\t81\t95\t101\t105\t0.006405173663604595\t0.20291719188857693\n");
}

// pandas' unnamed index, a label with a comma, one with quotes; the same
// frame tab-separated without the index gives the same rows without it.
TEST_F(BrokvalCalcTest, ReadsADataFrameWrittenByPandasCommaOrTabSeparated) {
    const CalcRun csv = Calc("--columns p1,rr " + Fixture("pandas_to_csv.csv"));
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out,
              "label\t\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\trr\n"
              "Smith, 1999\t0\t12\t16\t55\t125\t67\t141\t0.1791044776119403\t1.578358208955224\n"
              "\"Jones \"\"B\"\" 2001\"\t1\t20\t10\t81\t95\t101\t105\t0.19801980198019803\t2.0792079207920793\n"
              "Lee\t2\t5\t7\t40\t60\t45\t67\t0.1111111111111111\t1.0634920634920635\n");
    const CalcRun tsv = Calc("--columns p1,rr " + Fixture("pandas_to_csv.tsv"));
    EXPECT_EQ(tsv.status, 0);
    EXPECT_EQ(tsv.out,
              "label\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\trr\n"
              "Smith, 1999\t12\t16\t55\t125\t67\t141\t0.1791044776119403\t1.578358208955224\n"
              "\"Jones \"\"B\"\" 2001\"\t20\t10\t81\t95\t101\t105\t0.19801980198019803\t2.0792079207920793\n"
              "Lee\t5\t7\t40\t60\t45\t67\t0.1111111111111111\t1.0634920634920635\n");
}

// Every set of names, in any order, in every table mode, reads as the six
// fields typed in the window's order; --fields as the header would.
TEST_F(BrokvalCalcTest, EachSetOfNamesReadsAsTheWindowsSixFields) {
    const std::string six = "12,16,,,67,141\n20,10,81,95,,\n";
    const struct {
        const char* input;
        const char* fields;  // the same without a header
    } frames[] = {
        {"n1,x1,x2,n2\n67,12,16,141\n101,20,10,105\n", "n1,x1,x2,n2"},
        {"b,a,d,c\n55,12,125,16\n81,20,95,10\n", "b,a,d,c"},
        {"X11,X12,X21,X22,Xp1,Xp2\n12,16,,,67,141\n20,10,81,95,,\n", "X11,X12,X21,X22,Xp1,Xp2"},
    };
    for (const char* mode : {"", "--hex", "--columns all", "--pool"}) {
        const CalcRun typed = Calc(mode, six);
        for (const auto& frame : frames) {
            const CalcRun run = Calc(mode, frame.input);
            EXPECT_EQ(run.status, typed.status) << mode << frame.input;
            EXPECT_EQ(run.out, typed.out) << mode << frame.input;
            const std::string body = std::string(frame.input).substr(std::string(frame.input).find('\n') + 1);
            EXPECT_EQ(Calc(std::string(mode) + " --fields " + frame.fields, body).out, typed.out) << mode;
        }
    }
}

// Without a header a first line reads as it always has: one that only
// looks like names (the window's hexadecimal counts), a title, or no table
// at all gives the row, the messages and the status it gives after a comment.
TEST_F(BrokvalCalcTest, AFirstLineThatIsNoHeaderReadsAsAnyOtherLine) {
    for (const char* line :
         {"x10,X2,xff,x0,x1,x1", "12,16,,,67,141", ",x1,x2,x3,x4,x5", "$a,b,c,d,e,f", "Trial results"}) {
        for (const char* mode : {"", "--columns p1", "--labels"}) {
            const CalcRun first = Calc(mode, std::string(line) + "\n");
            const CalcRun second = Calc(mode, "# tables\n" + std::string(line) + "\n");
            EXPECT_EQ(first.out, second.out) << mode << line;
            EXPECT_EQ(first.status, second.status) << mode << line;
            std::string secondMessages = second.err;
            if (secondMessages.starts_with("line 2: ")) secondMessages.replace(5, 1, "1");
            EXPECT_EQ(first.err, secondMessages) << mode << line;
        }
    }
}

// One pooled row a group, in the order of the groups' first lines, each the
// row of its own tables pooled alone; a group whose tables all fail is NA.
TEST_F(BrokvalCalcTest, PoolsEachGroupOnItsOwn) {
    const CalcRun run = Calc("--pool",
                             "study,group,x1,n1,x2,n2\ns1,B,0,6,5,11\ns2,\"A, a\",3,6,6,9\ns3,B,6,8,4,10\n"
                             "s4,\"A, a\",5,11,1,1\nbad,C,9,5,1,2\ns5,B,2,7,0,5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "line 6: group 1: X21 = Xp1 - X11 = -4 is below 0; table left out\n"
              "brokval-calc: 1 table left out: cannot be completed\n"
              "brokval-calc: group 'C': fewer than two strata: the pooled values are NA\n");
    const auto row = [this](const std::string& tables) {
        const std::string out = Calc("--pool", tables).out;
        return out.substr(out.find('\n') + 1);
    };
    EXPECT_EQ(run.out, "group\t" + std::string(kPooledHeader) + "B\t" +
                           row("0,5,,,6,11\n6,4,,,8,10\n2,0,,,7,5\n") + "A, a\t" + row("3,6,,,6,9\n5,1,,,11,1\n") +
                           "C\t" + row(""));
}

// What cannot be read as a data frame is named; a header that cannot be
// used ends the run with status 2, a line that does not fit it is skipped.
TEST_F(BrokvalCalcTest, ADataFrameThatCannotBeReadSaysWhy) {
    const struct {
        const char* arguments;
        const char* input;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"--columns p1", "x1,x2,y1,y2\n1,2,3,4\n", 2, "",
         "line 1: header: the columns name no complete table: missing 'n1' and 'n2' (the names are x1,n1,x2,n2 or "
         "a,b,c,d or X11,X12,X21,X22,Xp1,Xp2)\n"},
        {"--columns p1", "x1,n1,x2,n2,x1\n", 2, "", "line 1: header: column 'x1' is named twice\n"},
        {"--label --columns p1", "x1,n1,x2,n2\n1,2,3,4\n", 2, "",
         "line 1: --label: the columns name no 'label' column\n"},
        {"--pool --plot {dir}/p.svg", "group,x1,n1,x2,n2\nA,1,2,3,4\n", 2, "",
         "line 1: --plot draws one pooled estimate, not one for each group: leave out --plot or the 'group' column\n"},
        // Pairs have names of their own; a two-group header is not read as pairs.
        {"--paired", "n11,n12,n21,x\n1,2,3,4\n", 2, "",
         "line 1: header: the columns name no complete table: missing 'n22' (the names are n11,n12,n21,n22)\n"},
        {"--paired", "x1,n1,x2,n2\n1,2,3,4\n", 2, "",
         "line 1: header: the columns name no complete table: missing 'n11', 'n12', 'n21' and 'n22' (the names "
         "are n11,n12,n21,n22)\n"},
        {"--columns p1", "id,x1,n1,x2,n2\n1,1,2,3\n\"2,1,2,3,4\n3,1,2,3,4\n", 1,
         "id\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\n3\t1\t3\t1\t1\t2\t4\t0.5\n",
         "line 2: expected 5 fields as the header names, found 4; line skipped\n"
         "line 3: field 1: a quote opened and not closed; line skipped\n"},
    };
    for (const auto& c : cases) {
        std::string arguments = c.arguments;
        Fill(arguments, "{dir}", dir_.string());
        const CalcRun run = Calc(arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.arguments << c.input;
        EXPECT_EQ(run.out, c.out) << c.arguments << c.input;
        EXPECT_EQ(run.err, c.err) << c.arguments << c.input;
    }
}

// The output's columns are fixed by the first input; an input that would
// give other columns ends the run rather than misalign them.
TEST_F(BrokvalCalcTest, EveryInputGivesTheFirstInputsColumns) {
    const CalcRun same = Calc("--columns p1 " + Fixture("r_write_csv.csv") + " " + Fixture("r_write_csv.csv"));
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "id\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\n1\t12\t16\t55\t125\t67\t141\t0.1791044776119403\n"
                        "2\t20\t10\t81\t95\t101\t105\t0.19801980198019803\n1\t12\t16\t55\t125\t67\t141\t"
                        "0.1791044776119403\n2\t20\t10\t81\t95\t101\t105\t0.19801980198019803\n");
    // Another set of names, the other columns in another order: the
    // first input's columns, in its order.
    Write("other.csv", "id,n2,x2,site,n1,x1\n3,141,16,B,67,12\n");
    const CalcRun moved = Calc("--columns p1 - '{dir}/other.csv'", "site,b,a,c,d,id\n\"A, a\",55,12,16,125,9\n");
    EXPECT_EQ(moved.status, 0);
    EXPECT_EQ(moved.err, "");
    EXPECT_EQ(moved.out, "site\tid\tX11\tX12\tX21\tX22\tXp1\tXp2\tp1\n"
                         "A, a\t9\t12\t16\t55\t125\t67\t141\t0.1791044776119403\n"
                         "B\t3\t12\t16\t55\t125\t67\t141\t0.1791044776119403\n");

    // Columns that differ end the run there: the first input's rows stay,
    // no later input is opened, and nothing is pooled.
    const CalcRun other = Calc("--columns p1 - '{dir}/other.csv' '{dir}/missing.csv'", "x1,n1,x2,n2\n1,2,3,4\n");
    EXPECT_EQ(other.status, 2);
    EXPECT_EQ(other.out, "X11\tX12\tX21\tX22\tXp1\tXp2\tp1\n1\t3\t1\t1\t2\t4\t0.5\n");
    EXPECT_EQ(other.err, (dir_ / "other.csv").string() +
                             ": line 1: the columns are not the first input's; every input needs the same label, "
                             "group and other columns\n");
    Write("grouped.csv", "group,x1,n1,x2,n2\nA,1,2,3,4\n");
    const CalcRun pooled = Calc("--pool '{dir}/grouped.csv' -", "1,2,,,3,4\n");
    EXPECT_EQ(pooled.status, 2);
    EXPECT_EQ(pooled.out, "");
    EXPECT_EQ(pooled.err, "line 1: the columns are not the first input's; every input needs the same label, group "
                          "and other columns\n");
}

TEST_F(BrokvalCalcTest, HelpExplainsDataFrames) {
    const std::string help = Calc("--help").out;
    for (const char* text : {"--fields LIST", "x1,n1,x2,n2", "a,b,c,d", "write.csv", "to_csv", "\"group\""})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

// A run against a margin says its hypothesis once on standard error before
// the rows, with the exit status of the rows; a two-sided run of no
// difference says nothing. The tests of no difference are NA at another null.
TEST_F(BrokvalCalcTest, MarginRunsSayTheirHypothesisFirst) {
    const CalcRun ratio =
        Calc("--columns p_z,p_fisher,p_score --measure rr --null 0.8 --alternative greater", "40,30,,,100,100\n");
    EXPECT_EQ(ratio.status, 0);
    EXPECT_EQ(ratio.err, "brokval-calc: H0: p1/p2 <= 0.8 against H1: p1/p2 > 0.8 (group 1's proportion is more than "
                         "0.8 times group 2's)\n");
    EXPECT_EQ(ratio.out, "X11\tX12\tX21\tX22\tXp1\tXp2\tp_z\tp_fisher\tp_score\n"
                         "40\t30\t60\t70\t100\t100\tNA\tNA\t0.003993672271532074\n");

    const CalcRun oneSided = Calc("--columns p_z,p_fisher,p_midp,p_yates --alternative less", "40,30,,,100,100\nx\n");
    EXPECT_EQ(oneSided.status, 1);
    EXPECT_EQ(oneSided.err, "brokval-calc: H0: p1 - p2 >= 0 against H1: p1 - p2 < 0 (group 1's proportion is lower "
                            "than group 2's)\n"
                            "line 2: expected 6 comma-separated fields, found 1; line skipped\n");

    const CalcRun plan = Calc("--sample-size --null -0.1 --alternative greater --methods wald",
                              "0.85,0.65,0.8\n0.65,0.85,0.8\n");
    EXPECT_EQ(plan.status, 0);
    EXPECT_EQ(plan.err, "brokval-calc: H0: p1 - p2 <= -0.1 against H1: p1 - p2 > -0.1 (group 1's proportion is not "
                        "lower than group 2's by 0.1 or more)\n");
    EXPECT_EQ(plan.out, "p1\tp2\tpower\tratio\tn1_wald\tn2_wald\tpower_wald\n"
                        "0.85\t0.65\t0.8\t1\t25\t25\t0.8085840872187149\n"
                        "0.65\t0.85\t0.8\t1\tNA\tNA\tNA\n");

    EXPECT_EQ(Calc("--columns p_score,p_tost", "40,30,,,100,100\n").err, "");
}

// Tables of pairs: the counts echoed, the selected columns, a row of NA with
// its message for a field that is not a count, and a line of another shape
// skipped, a six-field table of two groups with its own message.
TEST_F(BrokvalCalcTest, PairedRowsAndTheirMessages) {
    const CalcRun run = Calc("--paired --columns diff,p_mcnemar_exact,or_c",
                             "59,6,16,80\n"
                             " +1 , 0 ,0, 9\r\n"
                             "# a comment\n"
                             "1,x,2,3\n"
                             "1,,2,3\n"
                             "40,30,60,,,100\n"
                             "1,2,3\n"
                             "0,0,0,0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "n11\tn12\tn21\tn22\tdiff\tp_mcnemar_exact\tor_c\n"
              "59\t6\t16\t80\t-0.062111801242236024\t0.052478790283203125\t0.375\n"
              "1\t0\t0\t9\t0\t1\tNA\n"
              "1\tNA\t2\t3\tNA\tNA\tNA\n"
              "1\tNA\t2\t3\tNA\tNA\tNA\n"
              "0\t0\t0\t0\tNA\tNA\tNA\n");
    EXPECT_EQ(run.err,
              "line 4: n12 is not a count: 'x'; statistics NA\n"
              "line 5: n12 is missing; statistics NA\n"
              "line 6: 6 fields are a table of two groups, not pairs: --paired reads n11,n12,n21,n22; "
              "line skipped\n"
              "line 7: expected 4 comma-separated counts n11,n12,n21,n22, found 3; line skipped\n");
}

TEST_F(BrokvalCalcTest, PairedLabelsAndOneSidedTests) {
    const CalcRun run = Calc("--paired --label --alternative greater --columns p_mcnemar_exact,p_mcnemar_midp",
                             "before/after,0,10,0,0\n"
                             "a,1,2,3,4,5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "label\tn11\tn12\tn21\tn22\tp_mcnemar_exact\tp_mcnemar_midp\n"
              "before/after\t0\t10\t0\t0\t0.0009765625\t0.00048828125\n");
    // A one-sided run says its hypothesis first, paired or not.
    EXPECT_EQ(run.err,
              "brokval-calc: H0: p1 - p2 <= 0 against H1: p1 - p2 > 0 (group 1's proportion is higher than group "
              "2's)\n"
              "line 2: expected a label and 4 comma-separated counts n11,n12,n21,n22 after it, found 5; "
              "line skipped\n");
}

TEST_F(BrokvalCalcTest, PairedUsageErrorsWriteNothing) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--paired --pool", "--paired cannot be combined with --pool"},
        {"--pool --paired", "--paired cannot be combined with --pool"},
        {"--paired --labels", "--paired cannot be combined with --labels"},
        {"--paired --hex", "--paired cannot be combined with --hex"},
        {"--paired --plot f.svg", "--paired cannot be combined with --plot"},
        {"--paired --columns or_mn", "unknown column 'or_mn'; did you mean 'or_c'?"},
        // The measure's name stands for its methods' columns, before the risk
        // ratio's column a letter away, in either order of the options.
        {"--paired --columns or",
         "unknown column 'or'; did you mean 'or_c,or_c_exact_lo,or_c_exact_hi,or_c_midp_lo,or_c_midp_hi'?"},
        {"--columns p1,or --paired",
         "unknown column 'or'; did you mean 'or_c,or_c_exact_lo,or_c_exact_hi,or_c_midp_lo,or_c_midp_hi'?"},
        {"--paired --columns mcnemar", "unknown column 'mcnemar'; did you mean 'p_mcnemar'?"},
        {"--paired --columns p_fisher", "unknown column 'p_fisher' (brokval-calc --list-columns --paired names them)"},
        {"--columns tango_lo", "unknown column 'tango_lo' (brokval-calc --list-columns names them)"},
        {"--paired --alpha 0.05", "--alpha is only for --sample-size, --power and --paired"},
        {"--paired --power --methods fisher", "unknown method 'fisher' (brokval-calc --list-methods --paired names them)"},
        {"--paired --sample-size --level 0.9",
         "--level is only for --columns, --pool, --paired and --plot (--paired --sample-size takes --alpha)"},
        {"--paired --sample-size --power", "--paired --sample-size cannot be combined with --power"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments, "59,6,16,80\n");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, std::string("brokval-calc: ") + c.message + "\nTry 'brokval-calc --help'.\n")
            << c.arguments;
    }
}

TEST_F(BrokvalCalcTest, PairedListingsNameTheirOwnColumnsAndMethods) {
    const auto names = [](const std::string& listing) {
        std::string first;
        std::istringstream lines(listing);
        for (std::string line; std::getline(lines, line);) first += line.substr(0, line.find(' ')) + ' ';
        return first;
    };
    for (const char* arguments : {"--list-columns --paired", "--paired --list-columns"}) {
        const CalcRun run = Calc(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(names(run.out),
                  "p1 p2 diff p_mcnemar p_mcnemar_cc p_mcnemar_exact p_mcnemar_midp wald_lo wald_hi tango_lo "
                  "tango_hi newcombe_lo newcombe_hi bp_lo bp_hi am_lo am_hi rr rr_lo rr_hi or_c or_c_exact_lo "
                  "or_c_exact_hi or_c_midp_lo or_c_midp_hi ")
            << arguments;
    }
    EXPECT_EQ(names(Calc("--paired --list-methods").out), "mcnemar mcnemar_exact mcnemar_midp ");
    EXPECT_EQ(names(Calc("--list-methods").out), "normal normal_cc arcsine fisher z_exact wald score score_exact "
                                                 "suissa_shuster suissa_shuster_bb boschloo boschloo_bb ");
}

TEST_F(BrokvalCalcTest, PairedPlanningRows) {
    const CalcRun sizes = Calc("--paired --sample-size --methods mcnemar_exact,mcnemar",
                               "0.3,0.1,0.8\n0.2,0.2,0.8\n0.6,0.5,0.8\n");
    EXPECT_EQ(sizes.status, 1);
    std::istringstream rows(sizes.out);
    std::string header, found, equal;
    std::getline(rows, header);
    std::getline(rows, found);
    std::getline(rows, equal);
    EXPECT_EQ(header, "p12\tp21\tpower\tn_mcnemar_exact\tpower_mcnemar_exact\tn_mcnemar\tpower_mcnemar");
    EXPECT_EQ(found.substr(0, found.find('\t', 12)), "0.3\t0.1\t0.8\t84");
    EXPECT_EQ(found.substr(found.rfind('\t') - 3, 4), "\t77\t");
    EXPECT_EQ(equal, "0.2\t0.2\t0.8\tNA\tNA\tNA\tNA");
    EXPECT_EQ(sizes.err, "line 3: p12 + p21 is above 1: '0.6' + '0.5'; line skipped\n");

    const CalcRun powers = Calc("--paired --power --methods mcnemar_midp", "0.3,0.1,2000000\n");
    EXPECT_EQ(powers.status, 0);
    EXPECT_EQ(powers.out, "p12\tp21\tn\tpower_mcnemar_midp\n0.3\t0.1\t2000000\tNA\n");
    EXPECT_EQ(powers.err, "line 1: mcnemar_midp: exact power is computed up to 1000000 pairs; NA\n");
}

// The report is the rows for a person: the same run, messages and exit
// status, the rows' numbers rounded, in input order whatever the threads.
TEST_F(BrokvalCalcTest, AReportKeepsTheRowsMessagesAndStatusAndIsTheSameOnEveryThread) {
    const std::string input = "12,16,,,67,141\nx,1,,,2,2\n1,2,3\n7,1,27,33,,\n";
    const CalcRun rows = Calc("--columns newcombe_lo,newcombe_hi,p_fisher", input);
    const CalcRun report = Calc("--columns newcombe_lo,newcombe_hi,p_fisher --report", input);
    EXPECT_EQ(report.status, rows.status);
    EXPECT_EQ(report.status, 1);
    EXPECT_EQ(report.err, rows.err);
    EXPECT_NE(report.out.find("line 2\n"), std::string::npos);
    EXPECT_NE(report.out.find("  No statistics: X11 is not a count: 'x'.\n"), std::string::npos);
    EXPECT_EQ(report.out.find("line 3"), std::string::npos) << "a skipped line has no block, as it has no row";
    EXPECT_NE(report.out.find("  * Newcombe hybrid score                -0.03117 to 0.1820\n"), std::string::npos)
        << report.out;

    std::string many;
    for (int i = 0; i < 700; ++i)
        many += std::to_string(i % 37) + "," + std::to_string(i % 11) + ",,," + std::to_string(40 + i % 53) + "," +
                std::to_string(12 + i % 29) + (i % 97 == 5 ? ",,\n" : "\n");
    const std::string columns = "--columns p1,diff,mn_lo,mn_hi,rr_koopman_lo,rr_koopman_hi,or_bp_midp_lo,"
                                "or_bp_midp_hi,p_midp,p_z --report --digits 6";
    const CalcRun one = Calc(columns + " --threads 1", many);
    const CalcRun four = Calc(columns + " --threads 4", many);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.err, one.err);
    EXPECT_EQ(four.status, one.status);
    EXPECT_GT(one.out.size(), 700u * 500u);
}

TEST_F(BrokvalCalcTest, EveryTableModeReportsInSentences) {
    const struct {
        const char* arguments;
        const char* input;
        std::vector<const char*> said;
    } cases[] = {
        {"--sample-size --methods normal,fisher --report", "0.5,0.75,0.9\n",
         {"To detect 0.5 against 0.75 with power 0.9 at two-sided α = 0.05:\n",
          "  77 per group by the normal approximation, which will have power 0.9011.\n",
          "  85 per group for Fisher's exact test, which will have power 0.9013.\n"}},
        {"--power --methods normal,z_exact --report --digits 3", "0.5,0.75,50,50\n",
         {"With 50 per group, the power to detect 0.5 against 0.75 at two-sided α = 0.05:\n",
          "  0.740 by the normal approximation.\n", "  0.745 for the pooled z test, exactly.\n"}},
        {"--paired --columns all --report", "59,6,16,80\n",
         {"  * Tango score                          -0.1240 to -0.005433\n",
          "  * McNemar mid-p                        p = 0.035\n",
          "First +                     59           6          65\n"}},
        {"--paired --sample-size --methods mcnemar_exact,mcnemar --report", "0.3,0.1,0.8\n",
         {"To detect discordant pairs of 0.3 (first only) and 0.1 (second only) with power\n",
          "  84 pairs for McNemar's exact test, which will have power 0.8",
          "  77 pairs by Connor's normal approximation, which will have power 0.8"}},
        {"--pool --report", "0,0,6,5,,\n3,0,3,6,,\n6,2,0,4,,\n5,6,1,0,,\n2,5,0,0,,\n",
         {"Pooled over 5 strata (95% confidence intervals)\n",
          "    Mantel-Haenszel                      7.000; 1.027 to 47.73\n",
          "    Cochran-Mantel-Haenszel              chi2 = 5.657, p = 0.017\n"}},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments, c.input);
        for (const char* said : c.said) EXPECT_NE(run.out.find(said), std::string::npos) << said << "\n" << run.out;
    }
}

TEST_F(BrokvalCalcTest, ReportUsageErrors) {
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"--columns all --report --digits 0",
         "brokval-calc: invalid digits '0': a whole number from 1 to 17, like 4\nTry 'brokval-calc --help'.\n"},
        {"--columns all --report --digits 18",
         "brokval-calc: invalid digits '18': a whole number from 1 to 17, like 4\nTry 'brokval-calc --help'.\n"},
        {"--report",
         "brokval-calc: --report is only for --columns, --pool, --sample-size, --power and --paired\n"
         "Try 'brokval-calc --help'.\n"},
        {"--labels --report", "brokval-calc: --labels cannot be combined with --report\nTry 'brokval-calc --help'.\n"},
        {"--columns all --digits 5", "brokval-calc: --digits is only for --report\nTry 'brokval-calc --help'.\n"},
        {"--paired --power --report --plot p.svg",
         "brokval-calc: --paired --power cannot be combined with --plot\nTry 'brokval-calc --help'.\n"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments, "40,30,60,,,100\n");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

// A data frame's line is known in its block as in its row: by its label,
// its group and the columns carried along.
TEST_F(BrokvalCalcTest, AReportHeadsADataFramesLineWithItsLabelAndCarriedColumns) {
    Write("d.csv", "\"id\",\"label\",\"x1\",\"n1\",\"x2\",\"n2\"\n1,\"Trial A, 2019\",12,67,16,141\n2,\"B \"\"x\"\"\",20,101,10,105\n");
    const CalcRun run = Shell("{calc} --columns mn --report '{dir}/d.csv' > {out}");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("d.csv: line 2: Trial A, 2019; id 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("d.csv: line 3: B \"x\"; id 2\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\t"), std::string::npos) << "no tab-separated header or row";

    const CalcRun grouped = Calc("--pool --report", "group,x1,n1,x2,n2\nold,3,10,1,12\nold,5,20,2,22\nnew,7,30,3,31\n");
    EXPECT_EQ(grouped.status, 0);
    EXPECT_NE(grouped.out.find("Group 'old'\nPooled over 2 strata (95% confidence intervals)\n"), std::string::npos)
        << grouped.out;
    EXPECT_NE(grouped.out.find("Group 'new'\nPooled over 1 stratum (95% confidence intervals)\n"), std::string::npos)
        << grouped.out;
}

}  // namespace
