// Drives the real brokval-calc binary with several threads: what one thread
// writes, byte for byte, in every mode; the end of a run whose output or
// whose user stops it; the standard descriptors the caller left closed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ParallelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("brokval-parallel-test-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // `command` is shell text: {calc} is the binary, {dir} the test's own
    // folder; standard output and error are caught in files of it.
    CalcRun Shell(std::string command) const {
        Fill(command, "{calc}", std::string("'") + BROKVAL_CALC_BINARY + "'");
        Fill(command, "{dir}", dir_.string());
        const int raw = std::system(
            ("(" + command + ") > '" + Path("stdout.txt") + "' 2> '" + Path("stderr.txt") + "'").c_str());
        CalcRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read("stdout.txt");
        run.err = Read("stderr.txt");
        return run;
    }

    static void Fill(std::string& text, const std::string& placeholder, const std::string& value) {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }

    fs::path dir_;
};

// What the lines of a random input are made of. The data frames start with
// a header, whose columns stand in another order and name the counts by
// another set in the second file; FieldsFrame has no header and is read by
// --fields label,n1,x1,n2,x2.
enum class Lines {
    Tables, LabelledTables, Power, SampleSize, ExactSampleSize, Frame, GroupedFrame, PairedFrame, FieldsFrame
};

std::string Count(std::mt19937& random, int most) {
    return std::to_string(std::uniform_int_distribution<int>(0, most)(random));
}

// Tables with derived counts, failures, empty groups, huge totals, lines of
// the wrong shape, comments, blanks and over-long lines; planning lines
// in and out of range.
std::string RandomLine(std::mt19937& random, Lines kind, int index) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    const auto p = [&random] {
        return std::to_string(std::uniform_int_distribution<int>(1, 99)(random) / 100.0).substr(0, 4);
    };
    if (pick < 3) return "# comment " + std::to_string(index);
    if (pick < 5) return "";
    if (pick == 5) return std::string(5000, '7');
    switch (kind) {
        case Lines::Tables:
        case Lines::LabelledTables: {
            const std::string label = kind == Lines::LabelledTables ? "site " + std::to_string(index) + "," : "";
            if (pick < 9) return label + "1,2,3";
            if (pick < 11) return label + "abc,1,2,3,4,5";
            if (pick < 14) return label + "0,0,0,0,,";
            if (pick < 16) return label + "10,20,,,5,100";  // a derived count below 0
            if (pick < 18) return label + "3000000,2000000,,,9000000,8000000";
            if (pick < 20 && kind == Lines::LabelledTables) return std::string(80, 'x') + ",1,2,3,4,,";
            const std::string a = Count(random, 60), b = Count(random, 60), c = Count(random, 60), d = Count(random, 60);
            if (pick < 50) return label + a + "," + b + "," + c + "," + d + ",,";
            if (pick < 75) return label + a + "," + b + ",," + d + "," + std::to_string(std::stoi(a) + 7) + ",";
            return label + "," + b + "," + c + ",," + std::to_string(std::stoi(a) + std::stoi(c)) + "," +
                   std::to_string(std::stoi(b) + std::stoi(d));
        }
        case Lines::Power:
            if (pick < 10) return "1.5," + p() + ",10,10";
            if (pick < 12) return p() + "," + p() + ",0,10";
            return p() + "," + p() + "," + Count(random, 40) + "," + Count(random, 40);
        case Lines::SampleSize:
            if (pick < 10) return p() + "," + p() + ",1.2";
            if (pick < 14) return "0.3,0.3,0.8";
            return p() + "," + p() + ",0." + std::to_string(std::uniform_int_distribution<int>(5, 95)(random)) +
                   (pick < 40 ? ",2" : "");
        case Lines::ExactSampleSize: {
            if (pick < 12) return "0.2,0.9,1.5";
            // Large effects: exact searches that end soon.
            const char* pairs[] = {"0.1,0.6", "0.2,0.8", "0.15,0.7", "0.3,0.9", "0.05,0.5"};
            return std::string(pairs[pick % 5]) + ",0." + std::to_string(pick % 4 + 5);
        }
        case Lines::Frame:
        case Lines::GroupedFrame:
        case Lines::PairedFrame:
        case Lines::FieldsFrame:
            break;  // a data frame's lines follow its header: RandomFrameLine
    }
    return "";
}

// A data frame's columns by name, for the header of either file.
struct FrameColumns {
    const char* first;
    const char* second;
};

FrameColumns ColumnsOf(Lines kind) {
    switch (kind) {
        case Lines::GroupedFrame: return {"group,id,x1,n1,x2,n2", "x1,n1,group,x2,n2"};
        case Lines::PairedFrame: return {"id,n11,n12,n21,n22", "n22,n21,id,n12,n11"};
        case Lines::FieldsFrame: return {"label,n1,x1,n2,x2", "label,n1,x1,n2,x2"};
        default: return {"id,label,x1,n1,x2,n2", "label,b,a,id,d,c"};
    }
}

// A text field as R and pandas write it: quoted where it holds the
// separator or a quote, a quote doubled.
std::string Quote(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A line of a data frame by `header`: tables, what no header names (too few
// fields, a quote not closed, a tab in a field, a count that is none),
// comments, blanks and over-long lines.
std::string RandomFrameLine(std::mt19937& random, const std::string& header, int index) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (pick < 3) return "# comment " + std::to_string(index);
    if (pick < 5) return "";
    if (pick == 5) return std::string(5000, '7');
    const int x1 = std::uniform_int_distribution<int>(0, 40)(random);
    const int x2 = std::uniform_int_distribution<int>(0, 40)(random);
    const int n1 = x1 + std::uniform_int_distribution<int>(pick < 10 ? -3 : 0, 60)(random);
    const int n2 = x2 + std::uniform_int_distribution<int>(0, 60)(random);
    const char* groups[] = {"A", "B, b", "C \"c\"", ""};
    std::vector<std::string> fields;
    std::stringstream names(header);
    for (std::string name; std::getline(names, name, ',');) {
        std::string field;
        if (name == "x1" || name == "a" || name == "n11") field = std::to_string(x1);
        if (name == "n1" || name == "n12") field = std::to_string(n1);
        if (name == "b") field = std::to_string(n1 - x1);
        if (name == "x2" || name == "c" || name == "n21") field = std::to_string(x2);
        if (name == "n2" || name == "n22") field = std::to_string(n2);
        if (name == "d") field = std::to_string(n2 - x2);
        if (name == "id") field = Quote(index % 7 == 0 ? "say \"" + std::to_string(index) + "\"" : std::to_string(index));
        if (name == "label") field = Quote("site " + std::to_string(index) + (index % 5 == 0 ? ", late" : ""));
        if (name == "group") field = Quote(groups[(index * 7 + pick) % 4]);
        fields.push_back(field);
    }
    if (pick < 12) fields.pop_back();
    if (pick >= 12 && pick < 14) fields[0] = "\"open";
    if (pick >= 14 && pick < 16) fields[0] = "\"a\tb\"";
    if (pick >= 16 && pick < 19) fields[fields.size() / 2] = "abc";
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
    return line;
}

std::string RandomInput(Lines kind, int lines, unsigned seed) {
    std::mt19937 random(seed);
    std::string input;
    if (kind >= Lines::Frame) {
        const FrameColumns columns = ColumnsOf(kind);
        const std::string header = seed % 2 == 1 ? columns.first : columns.second;
        if (kind != Lines::FieldsFrame) input += header + "\n";
        for (int i = 0; i < lines; ++i) input += RandomFrameLine(random, header, i) + "\n";
        return input;
    }
    for (int i = 0; i < lines; ++i) input += RandomLine(random, kind, i) + "\n";
    return input;
}

struct ModeCase {
    const char* name;
    const char* options;
    Lines lines;
    int count;                 // lines in each of the two files
    const char* plot = nullptr;  // the plot file the run also draws
    // A file that cannot be opened among the inputs; a pooling run then
    // writes no pooled row.
    bool missingFile = true;
};

class ThreadsTest : public ParallelRunTest, public ::testing::WithParamInterface<ModeCase> {};

// Two files with a missing one between them: messages name their file, line
// numbers start again, a failure to open takes its place in the order.
TEST_P(ThreadsTest, SeveralThreadsWriteWhatOneThreadWrites) {
    const ModeCase& c = GetParam();
    Write("a.csv", RandomInput(c.lines, c.count, 1));
    Write("b.csv", RandomInput(c.lines, c.count, 2));
    const auto run = [&](int threads) {
        const std::string plot = c.plot ? std::string(" --plot '{dir}/") + c.plot + "'" : "";
        CalcRun result = Shell("{calc} " + std::string(c.options) + plot + " --threads " + std::to_string(threads) +
                               " '{dir}/a.csv'" + (c.missingFile ? " '{dir}/missing.csv'" : "") +
                               " - '{dir}/b.csv' < '{dir}/a.csv'");
        if (c.plot) result.out += "\n--- plot ---\n" + Read(c.plot);
        return result;
    };
    const CalcRun one = run(1);
    ASSERT_NE(one.err.find("line "), std::string::npos) << "the input holds bad lines";
    for (const int threads : {2, 4, 7}) {
        const CalcRun several = run(threads);
        EXPECT_EQ(several.status, one.status) << threads << " threads";
        EXPECT_TRUE(several.out == one.out) << threads << " threads: the rows differ";
        EXPECT_EQ(several.err, one.err) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, ThreadsTest,
    ::testing::Values(ModeCase{"window", "", Lines::Tables, 6000}, ModeCase{"hex", "--hex", Lines::Tables, 3000},
                      ModeCase{"labels", "--labels", Lines::Tables, 3000},
                      ModeCase{"columns", "--columns all", Lines::Tables, 200},
                      ModeCase{"labelledColumns", "--label --columns p1,or_exact_lo,p_fisher", Lines::LabelledTables,
                               2000},
                      ModeCase{"pool", "--pool", Lines::Tables, 6000, nullptr, false},
                      ModeCase{"poolWithPlot", "--pool --level 0.9", Lines::Tables, 400, "forest.svg", false},
                      ModeCase{"poolOfAMissingFile", "--pool", Lines::Tables, 3000},
                      ModeCase{"columnsWithPlot", "--label --columns diff --measure rd", Lines::LabelledTables, 400,
                               "forest.svg"},
                      ModeCase{"power", "--power", Lines::Power, 400},
                      ModeCase{"sampleSize", "--sample-size --methods normal,normal_cc,arcsine --alternative less",
                               Lines::SampleSize, 1000},
                      ModeCase{"exactSampleSize", "--sample-size --methods fisher,z_exact", Lines::ExactSampleSize,
                               100},
                      ModeCase{"frames", "--columns p1,rr,or_exact_lo", Lines::Frame, 3000},
                      ModeCase{"framesInTheWindow", "--hex", Lines::Frame, 3000},
                      ModeCase{"framesWithPlot", "--columns diff --measure rd", Lines::Frame, 400, "forest.svg"},
                      ModeCase{"framesByFields", "--label --fields label,n1,x1,n2,x2 --columns p1,rr_lo",
                               Lines::FieldsFrame, 3000},
                      ModeCase{"groupedPool", "--pool", Lines::GroupedFrame, 6000, nullptr, false},
                      ModeCase{"groupedPoolOfAMissingFile", "--pool", Lines::GroupedFrame, 3000},
                      ModeCase{"pairedFrames", "--paired --columns p_mcnemar_midp,tango_lo", Lines::PairedFrame,
                               3000}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    const char* command;  // {threads} is the thread count
    int status;
    const char* err;
};

class RunEndTest : public ParallelRunTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEndTest, EndsAsOneThreadEnds) {
    const EndCase& c = GetParam();
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Write("slow.csv", "0.5,0.1,0.8\n0.2,0.6,0.8\n0.5,0.51,0.8\n0.5,0.1,0.8\n");
    for (const int threads : {1, 4}) {
        std::string command = c.command;
        Fill(command, "{threads}", std::to_string(threads));
        const CalcRun run = Shell(command);
        EXPECT_EQ(run.status, c.status) << threads << " threads";
        EXPECT_EQ(run.err, c.err) << threads << " threads";
    }
}

// The planning rows: the header and the two rows done before the slow third
// line; never the fourth, done meanwhile by another thread but after it.
constexpr const char* kRowsBeforeTheSlowLine =
    "p1\tp2\tpower\tratio\tn1_fisher\tn2_fisher\tpower_fisher\n"
    "0.5\t0.1\t0.8\t1\t23\t23\t0.8114222946811462\n"
    "0.2\t0.6\t0.8\t1\t27\t27\t0.8024322046639771\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RunEndTest,
    ::testing::Values(
        // The window's blocks meet the 64 KiB boundary at other lines than
        // one thread's rows: the write that fails still ends the run there.
        EndCase{"tablesIntoAFullDisk", "yes 40,30,60,,,100 | head -20000 | {calc} --threads {threads} > /dev/full", 2,
                "brokval-calc: cannot write the results: No space left on device\n"},
        EndCase{"endlessTablesIntoAFullDisk",
                "yes 40,30,60,,,100 | timeout 60 {calc} --columns all --threads {threads} > /dev/full", 2,
                "brokval-calc: cannot write the results: No space left on device\n"},
        EndCase{"messagesBeforeTheFailure",
                "(yes 40,30,60,,,100 | head -480; printf '1,2\\n'; yes 40,30,60,,,100 | head -10; printf '1\\n') | "
                "{calc} --threads {threads} > /dev/full",
                2,
                "line 481: expected 6 comma-separated fields, found 2; line skipped\n"
                "brokval-calc: cannot write the results: No space left on device\n"},
        // The slow third line (seconds) is not waited for once the first
        // row cannot be written; the timeout only stops a run that hangs.
        EndCase{"planningIntoAFullDiskEndsAtOnce",
                "timeout 5 {calc} --sample-size --methods fisher --threads {threads} '{dir}/slow.csv' > /dev/full", 2,
                "brokval-calc: cannot write the results: No space left on device\n"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ParallelRunTest, AnInterruptedPlanningRunKeepsTheRowsDoneAndExits130) {
    Write("slow.csv", "0.5,0.1,0.8\n0.2,0.6,0.8\n0.5,0.51,0.8\n0.5,0.1,0.8\n");
    for (const int threads : {1, 4}) {
        const CalcRun run = Shell("timeout --preserve-status -s INT 2 {calc} --sample-size --methods fisher --threads " +
                                  std::to_string(threads) + " '{dir}/slow.csv'");
        EXPECT_EQ(run.status, 130) << threads << " threads";
        EXPECT_EQ(run.err, "") << threads << " threads";
        EXPECT_EQ(run.out, kRowsBeforeTheSlowLine);

    }
}

struct ClosedCase {
    const char* name;
    const char* command;  // run under strace, which records the files opened
    int status;
    const char* err;
};

class ClosedDescriptorTest : public ParallelRunTest, public ::testing::WithParamInterface<ClosedCase> {};

// A standard descriptor left closed still behaves as closed, and no file
// the run opens takes its place: a plot opened as descriptor 2 would get
// the drawing libraries' warnings.
TEST_P(ClosedDescriptorTest, StaysClosedAndIsTakenByNoFile) {
    const ClosedCase& c = GetParam();
    if (std::system("strace -qq -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
    Write("label.csv", "site a,40,30,60,,,100\nbad,1,2\n");
    Write("tables.csv", "10,20,,,100,100\n12,22,,,100,100\n");
    std::string command = c.command;
    Fill(command, "{traced}", "strace -f -qq -e trace=open,openat -o '{dir}/trace' {calc}");
    const CalcRun run = Shell(command);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    std::istringstream trace(Read("trace"));
    int opened = 0;
    for (std::string line; std::getline(trace, line);) {
        if (line.find(dir_.string()) == std::string::npos || line.find("/trace") != std::string::npos) continue;
        const std::size_t equals = line.rfind("= ");
        ASSERT_NE(equals, std::string::npos) << line;
        EXPECT_GE(std::stoi(line.substr(equals + 2)), 3) << line;
        ++opened;
    }
    EXPECT_GT(opened, 0) << "the run opened no file of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedDescriptorTest,
    ::testing::Values(
        ClosedCase{"errorWithAPlot", "{traced} --label --plot '{dir}/forest.svg' < '{dir}/label.csv' 2>&-", 1, ""},
        ClosedCase{"errorWithAPlotAndThreads",
                   "{traced} --label --threads 3 --plot '{dir}/forest.svg' '{dir}/label.csv' 2>&-", 1, ""},
        ClosedCase{"input", "{traced} --pool '{dir}/tables.csv' - <&-", 2,
                   "brokval-calc: cannot read standard input: Bad file descriptor\n"
                   "brokval-calc: no pooled row: not every input could be read\n"},
        ClosedCase{"everyOne", "{traced} --plot '{dir}/forest.svg' '{dir}/tables.csv' <&- >&- 2>&-", 2, ""},
        ClosedCase{"output", "{traced} --label --threads 2 --plot '{dir}/forest.svg' < '{dir}/label.csv' >&-", 2,
                   "line 2: expected a label and 6 comma-separated fields after it, found 2; line skipped\n"
                   "brokval-calc: cannot write the results: Bad file descriptor\n"}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

}  // namespace
