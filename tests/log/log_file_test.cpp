#include "log/log_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "log/explanation.h"
#include "log/log_append.h"
#include "log/result_block.h"
#include "test_files.h"

namespace brokval {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// What a save reports: "saved", or the message it failed with.
std::string TrySave(const std::string& path, std::string_view text) {
    try {
        SaveLogToFile(path, text);
        return "saved";
    } catch (const LogFileError& e) {
        return e.what();
    }
}

template <typename Lines>
std::string LogOf(const Lines& lines) {
    std::string log;
    for (const auto& line : lines) AppendLogLine(log, line);
    return log;
}

TEST(SaveLogToFile, WritesTheTextAsGiven) {
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"empty log", "", ""},
        {"last line without a break", "a\nb", "a\nb"},
        {"blank and empty lines kept", "  a  \n\n\t\n", "  a  \n\n\t\n"},
        {"typed by the user", "Æble på\u00A0bordet\t10 €\n✓ ok", "\xC6" "ble p\xE5\xA0" "bordet\t10 \x80\n? ok"},
        {"breaks a control may hand out", "a\r\nb\rc\u2029d\u2028e", "a\nb\nc\nd\ne"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder / "log.txt";
        ASSERT_EQ(TrySave(path, c.text), "saved") << c.name;
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
    }
}

TEST(SaveLogToFile, OneResultBlockGivesTenLines) {
    TempFolder folder;
    const std::string path = folder / "resultat.doc";
    SaveLogToFile(path, LogOf(ResultBlock({40, 30, 60, 70, 100, 100}, {})));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10);
    EXPECT_TRUE(bytes.starts_with("       Gruppe1  Gruppe2      Ialt\nKat.1       40       30        70\n")) << bytes;
    EXPECT_TRUE(bytes.ends_with("\nForskel   :\n = \n")) << bytes;
}

TEST(SaveLogToFile, ExplanationKeepsItsBlanksAndClosingEmptyLines) {
    TempFolder folder;
    const std::string path = folder / "log.txt";
    SaveLogToFile(path, LogOf(ExplanationBlock()));
    const std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with("Beskrivelse af beregningerne\n\nFor gruppe 1 betegnes de \n")) << bytes;
    EXPECT_NE(bytes.find("\n   (X11/Xp1 - X12/Xp2) \nplus/minus\n    sqrt( (X11+X12)/(Xp1+Xp2)\n"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("\n(X22/Xp2))/(Xp1+Xp2) )\n\n\n\n")) << bytes;
}

TEST(SaveLogToFile, SavingAgainReplacesTheFileInPlace) {
    TempFolder folder;
    const std::string path = folder / "log.txt";
    WriteBytes(path, "an older and longer file\n");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    ASSERT_EQ(TrySave(path, "first\n"), "saved");
    ASSERT_EQ(TrySave(path, "2nd\n"), "saved");

    EXPECT_EQ(ReadBytes(path), "2nd\n");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced by another one, not emptied";
}

TEST(SaveLogToFile, CannotCreateNamesTheFullPathAndTheReason) {
    TempFolder folder;
    const std::string missing = (folder.path() / "missing").string();
    const std::string relative = "brokval-no-such-folder-" + std::to_string(::getpid()) + "/./log.txt";
    const struct {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing folder", missing + "/log.txt",
         "Cannot create file \"" + missing + "/log.txt\". No such file or directory"},
        {"dots in the path", folder / "./x/../missing/log.txt",
         "Cannot create file \"" + missing + "/log.txt\". No such file or directory"},
        {"relative path", relative,
         "Cannot create file \"" + (fs::current_path() / relative).lexically_normal().string() +
             "\". No such file or directory"},
        {"folder as the name", folder.path().string(),
         "Cannot create file \"" + folder.path().string() + "\". Is a directory"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrySave(c.path, "text\n"), c.message) << c.name;
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(folder.path())) << "nothing may be created";
    EXPECT_FALSE(fs::exists((fs::current_path() / relative).parent_path()));
}

TEST(SaveLogToFile, FullDeviceFailsToSaveStream) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(TrySave("/dev/full", "text\n"), "Failed to Save Stream");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Runs `body` in a child process and hands back the text it returns, for
// saves that need a process of their own: another user, a limit on file size.
std::string InChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t pid = ::fork();
    if (pid < 0) return std::string("fork: ") + std::strerror(errno);
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("unexpected exception: ") + e.what();
        }
        const char* p = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t n = ::write(pipeFds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);  // skip the test framework's clean-up, which belongs to the parent
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (child did not exit cleanly)";
    return result;
}

// Permissions do not bind root, so the child becomes the unprivileged user
// "nobody" before saving.
std::string SaveAsUnprivilegedUser(const std::string& path, std::string_view text) {
    return InChild([&]() -> std::string {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0)
                return std::string("cannot drop privileges: ") + std::strerror(errno);
        }
        // Make sure a refusal comes from the file or its folder, not from the way there.
        const std::string folder = fs::path(path).parent_path().parent_path().string();
        if (::access(folder.c_str(), X_OK) != 0) return "cannot reach " + folder;
        return TrySave(path, text);
    });
}

TEST(SaveLogToFile, RefusedByPermissions) {
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);

    const fs::path writable = folder.path() / "open";
    fs::create_directory(writable);
    const std::string readOnlyFile = (writable / "log.txt").string();
    WriteBytes(readOnlyFile, "kept\n");
    fs::permissions(readOnlyFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(writable, fs::perms::all);

    const fs::path closedFolder = folder.path() / "closed";
    fs::create_directory(closedFolder);
    fs::permissions(closedFolder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    const std::string inClosedFolder = (closedFolder / "log.txt").string();

    EXPECT_EQ(SaveAsUnprivilegedUser(readOnlyFile, "new text\n"),
              "Cannot create file \"" + readOnlyFile + "\". Permission denied");
    EXPECT_EQ(ReadBytes(readOnlyFile), "kept\n");

    EXPECT_EQ(SaveAsUnprivilegedUser(inClosedFolder, "new text\n"),
              "Cannot create file \"" + inClosedFolder + "\". Permission denied");
    EXPECT_FALSE(fs::exists(inClosedFolder));
}

TEST(SaveLogToFile, WriteCutShortFailsAndKeepsWhatWasWritten) {
    // A limit on file size makes the system accept only part of a write and
    // refuse the rest, as a disk filling up during the save would.
    TempFolder folder;
    const std::string path = folder / "log.txt";
    WriteBytes(path, "an older file that will be emptied\n");
    const std::string result = InChild([&]() -> std::string {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{5, 5};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
        return TrySave(path, "0123456789\n");
    });
    EXPECT_EQ(result, "Failed to Save Stream");
    EXPECT_EQ(ReadBytes(path), "01234");
}

}  // namespace
}  // namespace brokval
