// Reading and writing the batch streams through seams that fail on demand:
// a reader that breaks off after a given number of bytes, a writer that
// refuses after a given number of bytes, as a flaky network disk or a full
// disk would.
#include "cli/batch_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace brokval {
namespace {

constexpr std::size_t kNever = std::string::npos;

struct FlakyDevice {
    std::string text;  // what a reader is served, or what a writer took
    std::size_t failAfter = kNever;  // bytes that pass before every call fails
    int error = EIO;
    std::size_t piece = 7;  // bytes a read hands over at most, so lines span reads
    std::size_t position = 0;
};

ssize_t FlakyRead(void* cookie, char* buffer, std::size_t size) {
    FlakyDevice& device = *static_cast<FlakyDevice*>(cookie);
    if (device.position >= device.failAfter) {
        errno = device.error;
        return -1;
    }
    const std::size_t n =
        std::min({size, device.piece, device.text.size() - device.position, device.failAfter - device.position});
    std::memcpy(buffer, device.text.data() + device.position, n);
    device.position += n;
    return static_cast<ssize_t>(n);
}

ssize_t FlakyWrite(void* cookie, const char* buffer, std::size_t size) {
    FlakyDevice& device = *static_cast<FlakyDevice*>(cookie);
    // A write that does not fit is refused whole, as a full disk refuses the
    // write(2) after the one that filled it.
    if (device.failAfter - device.position < size) {
        errno = device.error;
        return -1;
    }
    device.text.append(buffer, size);
    device.position += size;
    return static_cast<ssize_t>(size);
}

std::FILE* Open(FlakyDevice& device, const char* mode) {
    cookie_io_functions_t functions{};
    functions.read = FlakyRead;
    functions.write = FlakyWrite;
    return fopencookie(&device, mode, functions);
}

// The six field texts joined by '|': these tests are about lines, not counts.
std::string WriteFields(std::string& out, const CountFieldTexts& fields, const SqrtDomainReport&) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '|';
        out += fields[i];
    }
    out += '\n';
    return {};
}

// What a stream got, readable once the stream is closed.
struct Memory {
    Memory() : stream(open_memstream(&data, &size)) {}
    ~Memory() { std::free(data); }
    std::string Text() const { return std::string(data, size); }

    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream;
};

struct ReadCase {
    const char* what;
    const char* name;
    std::string text;
    std::size_t failAfter;
    int error;
    std::string rows;
    std::string messages;
    bool badLine = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadFailureTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFailureTest, RowsOfCompleteLinesOnlyAndTheReasonOfTheFailedRead) {
    const ReadCase& c = GetParam();
    FlakyDevice input{c.text, c.failAfter, c.error};
    std::FILE* in = Open(input, "r");
    ASSERT_NE(in, nullptr);
    Memory rows;
    Memory messages;
    BatchOutput output(rows.stream);
    BatchStatus status;

    ProcessBatchStream(in, c.name, WriteFields, output, messages.stream, status);
    std::fclose(in);
    std::fclose(messages.stream);
    ASSERT_TRUE(output.Close());

    EXPECT_EQ(rows.Text(), c.rows) << c.what;
    EXPECT_EQ(messages.Text(), c.messages) << c.what;
    EXPECT_EQ(status.failure, c.failAfter != kNever) << c.what;
    EXPECT_EQ(status.badLine, c.badLine) << c.what;
}

const std::string kTwoLines = "1,2,3,4,5,6\n40,,60,7,100,1000\n";  // 12 + 18 bytes

// A table line of `bytes` bytes before its line feed, padded in its last field.
std::string LineOf(std::size_t bytes) { return "1,2,3,4,5," + std::string(bytes - 11, ' ') + "6"; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    ::testing::Values(
        ReadCase{"clean end, the last line without a line feed", "in.csv", "1,2,3,4,5,6\n7,8,9,10,11,12", kNever, 0,
                 "1|2|3|4|5|6\n7|8|9|10|11|12\n", ""},
        ReadCase{"the first read fails", "in.csv", kTwoLines, 0, EIO, "",
                 "brokval-calc: cannot read in.csv: Input/output error\n"},
        // The cut leaves "40,,60,7,100,100": six fields that look like a table.
        ReadCase{"fails inside a line that reads as a table", "in.csv", kTwoLines, 12 + 16, ESTALE, "1|2|3|4|5|6\n",
                 "brokval-calc: cannot read in.csv: Stale file handle\n"},
        // The cut leaves "40,,6": too few fields, but it is no line of the user's.
        ReadCase{"fails inside a line that would count as bad", "in.csv", kTwoLines, 12 + 5, EIO, "1|2|3|4|5|6\n",
                 "brokval-calc: cannot read in.csv: Input/output error\n"},
        ReadCase{"fails right after a line feed", "in.csv", kTwoLines, 12, EIO, "1|2|3|4|5|6\n",
                 "brokval-calc: cannot read in.csv: Input/output error\n"},
        ReadCase{"a failed read that gives no reason is still a failure", "in.csv", kTwoLines, 12, 0,
                 "1|2|3|4|5|6\n", "brokval-calc: cannot read in.csv: Input/output error\n"},
        ReadCase{"standard input is called so", "", kTwoLines, 12 + 16, EIO, "1|2|3|4|5|6\n",
                 "brokval-calc: cannot read standard input: Input/output error\n"},
        // An empty line is a line, not the end of the input.
        ReadCase{"empty lines between and before tables", "in.csv", "\n\n1,2,3,4,5,6\n\n\n7,8,9,10,11,12\n", kNever, 0,
                 "1|2|3|4|5|6\n7|8|9|10|11|12\n", ""},
        ReadCase{"a line of exactly the longest length is read", "in.csv", LineOf(4096) + "\n7,8,9,10,11,12\n", kNever,
                 0, "1|2|3|4|5|" + std::string(4085, ' ') + "6\n7|8|9|10|11|12\n", ""},
        ReadCase{"a line one byte longer is skipped and the next read", "in.csv",
                 LineOf(4097) + "\n7,8,9,10,11,12\n", kNever, 0, "7|8|9|10|11|12\n",
                 "in.csv: line 1: longer than 4096 bytes; line skipped\n", true},
        ReadCase{"so is one at the end without its line feed", "in.csv", "7,8,9,10,11,12\n" + LineOf(4097), kNever, 0,
                 "7|8|9|10|11|12\n", "in.csv: line 2: longer than 4096 bytes; line skipped\n", true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return "Case" + std::to_string(info.index); });

TEST(BatchOutputTest, AFailedWriteEndsTheRunAndKeepsItsReason) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "1,2,3,4,5,6\n";  // far more than one 64 KiB hand-over
    FlakyDevice input{text};
    std::FILE* in = Open(input, "r");
    FlakyDevice disk{"", 1000, ENOSPC};
    BatchOutput output(Open(disk, "w"));
    Memory messages;
    BatchStatus status;

    ProcessBatchStream(in, "in.csv", WriteFields, output, messages.stream, status);
    std::fclose(in);
    std::fclose(messages.stream);
    EXPECT_TRUE(output.Failed());
    EXPECT_LT(input.position, text.size()) << "reading went on after the output had failed";

    errno = 0;  // later calls that succeed must not wash out the reason
    EXPECT_FALSE(output.Close());
    EXPECT_EQ(output.Error(), ENOSPC);
    EXPECT_EQ(messages.Text(), "");
    EXPECT_FALSE(status.failure);  // reported by the caller, as "cannot write the results"
}

TEST(BatchOutputTest, AFailureOnlyAtTheEndIsCaughtToo) {
    FlakyDevice disk{"", 10, EROFS};
    BatchOutput output(Open(disk, "w"));
    output.Buffer() = "a row that does not fit\n";
    output.FlushIfFull();
    EXPECT_FALSE(output.Failed());  // nothing handed over yet
    EXPECT_FALSE(output.Close());
    EXPECT_EQ(output.Error(), EROFS);
    EXPECT_EQ(disk.text, "");
}

}  // namespace
}  // namespace brokval
