// A test that drives the real brokval-calc binary through the shell, in a
// folder of its own that the test's files and the caught output live in.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brokval::testing {

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CalcRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() / ("brokval-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path Write(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // A file's bytes; a relative path is taken in the test's folder.
    std::string Read(const std::filesystem::path& path) const {
        std::ifstream in(path.is_absolute() ? path : dir_ / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // `command` is shell text: {calc} stands for the binary, {dir} for the
    // test's folder, {out} for the file standard output is caught in (the
    // command may send its own output there, or elsewhere); standard error
    // is caught too. The test only passes its own temp paths.
    CalcRun Shell(std::string command) const {
        Fill(command, "{calc}", std::string("'") + BROKVAL_CALC_BINARY + "'");
        Fill(command, "{out}", "'" + Path("stdout.txt") + "'");
        Fill(command, "{dir}", dir_.string());
        const int raw = std::system(
            ("(" + command + ") > '" + Path("stdout.txt") + "' 2> '" + Path("stderr.txt") + "'").c_str());
        CalcRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Read("stdout.txt");
        run.err = Read("stderr.txt");
        return run;
    }

    // brokval-calc with `arguments`, reading `input` on standard input.
    CalcRun Calc(const std::string& arguments, const std::string& input = "") const {
        Write("stdin.txt", input);
        return Shell("{calc} " + arguments + " < '{dir}/stdin.txt'");
    }

    static void Fill(std::string& text, const std::string& placeholder, const std::string& value) {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
    }

    std::filesystem::path dir_;
};

}  // namespace brokval::testing
