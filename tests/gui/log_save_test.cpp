// "Gem på fil": the save dialog's settings and memory, the bytes written, and
// the error box when the file cannot be written.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QClipboard>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "Umain/error_box.h"
#include "log/explanation.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

namespace fs = std::filesystem;

// Each test writes into its own folder under the temporary directory, named from the process id
// and the test name, so concurrent runs and different tests do not share files.
class LogSaveTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A parameterised case's name holds a '/', which would make the
        // folder a nested one that TearDown removes only in part.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir = fs::temp_directory_path() / ("brokval-save-test-" + std::to_string(::getpid()) + "-" + test);
        // Clears whatever an earlier run with the same process id and test name left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The window is torn down first, then the folder and everything saved into it are removed.
        WindowTest::TearDown();
        fs::remove_all(dir);
    }

    QString pathOf(const std::string& name) const { return QString::fromStdString((dir / name).string()); }

    // Queues the answer that the recording dialog gives when Button4 opens it. The answer is
    // therefore in place before the click, and the filter defaults to the text filter.
    void saveAs(const QString& path, const QString& filter = QStringLiteral("text (*.txt)")) {
        boxes.saveAnswers.push_back({path, filter});
        click(window->Button4);
    }

    // Reading in binary returns the bytes untranslated. A file that cannot be opened also yields
    // "", so tests that need the file to exist check for it separately.
    static std::string Bytes(const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void calculateAndTransfer() {
        calculateExample();
        click(window->Button3);
    }

    // Keeps only the boxes of the Error kind, so information boxes shown along the way do not
    // count.
    std::vector<RecordingBoxes::Box> errorBoxes() const {
        std::vector<RecordingBoxes::Box> errors;
        for (const auto& box : boxes.shown)
            if (box.kind == RecordingBoxes::Kind::Error) errors.push_back(box);
        return errors;
    }

    fs::path dir;
};

// The log after one calculated example and one transfer, as ten lines each ending in a bare line
// feed.
constexpr const char* kExampleFile =
    "       Gruppe1  Gruppe2      Ialt\n"
    "Kat.1       40       30        70\n"
    "Kat.2       60       70       130\n"
    "Ialt       100      100       200\n"
    "CI Gruppe1:0.400000 +- 0.096020\n"
    " = [ 0.303980,0.496020]\n"
    "CI Gruppe2:0.300000 +- 0.089818\n"
    " = [ 0.210182,0.389818]\n"
    "Forskel   :0.100000 +- 0.132209\n"
    " = [ -0.032209,0.232209]\n";

// The dialog is made when it is first needed, with its settings, and kept.
TEST_F(LogSaveTest, TheDialogAsItFirstOpens) {
    EXPECT_EQ(window->SaveDialog1, nullptr);
    EXPECT_EQ(window->findChild<QFileDialog*>(), nullptr);
    // An empty answer means the user cancelled the dialog.
    boxes.saveAnswers.push_back({std::nullopt});
    click(window->Button4);
    ASSERT_NE(window->SaveDialog1, nullptr);
    const QFileDialog& dialog = *window->SaveDialog1;
    EXPECT_EQ(dialog.objectName(), "SaveDialog1");
    EXPECT_EQ(dialog.parentWidget(), window.get());
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"text (*.txt)", "dokument (*.doc)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "text (*.txt)");
    EXPECT_EQ(dialog.defaultSuffix(), "txt");
    // Saving over an existing file happens without a confirmation, which SavingAgainReplaces...
    // relies on.
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    ASSERT_EQ(boxes.dialogsOpened.size(), 1u);
    EXPECT_EQ(boxes.dialogsOpened[0].selectedNameFilter, "text (*.txt)");

    saveAs(pathOf("log.txt"));
    // The second save reuses the first dialog object rather than making a new one.
    EXPECT_EQ(window->SaveDialog1, &dialog);
    EXPECT_EQ(window->findChildren<QFileDialog*>().size(), 1);
}

TEST_F(LogSaveTest, OneBlockGivesTenLines) {
    calculateAndTransfer();
    saveAs(pathOf("log.txt"));
    EXPECT_EQ(Bytes(pathOf("log.txt")), kExampleFile);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(LogSaveTest, TheDocumentFilterWritesTheSamePlainText) {
    calculateAndTransfer();
    saveAs(pathOf("log.doc"), QStringLiteral("dokument (*.doc)"));
    EXPECT_EQ(Bytes(pathOf("log.doc")), kExampleFile);
}

TEST_F(LogSaveTest, ExplanationBlanksAndClosingEmptyLinesReachTheFile) {
    click(window->Button6);
    saveAs(pathOf("log.txt"));
    const std::string bytes = Bytes(pathOf("log.txt"));
    // 56 bytes: the 28-character heading and its break, one empty line, then the 25-character line
    // with its trailing space and break.
    EXPECT_EQ(bytes.substr(0, 56), "Beskrivelse af beregningerne\n\nFor gruppe 1 betegnes de \n");
    EXPECT_NE(bytes.find("\nsummen  Xp1=X11+X21.\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n   (X11/Xp1 - X12/Xp2) \n"), std::string::npos);
    // The last 26 bytes are the closing formula line's final 22 characters with its break,
    // followed by three empty lines.
    EXPECT_EQ(bytes.substr(bytes.size() - 26), "(X22/Xp2))/(Xp1+Xp2) )\n\n\n\n");
}

TEST_F(LogSaveTest, SavingAgainReplacesAndTheDialogRemembersNameAndFilter) {
    calculateAndTransfer();
    saveAs(pathOf("log.doc"), QStringLiteral("dokument (*.doc)"));
    click(window->Button6);
    saveAs(pathOf("log.doc"), QStringLiteral("dokument (*.doc)"));
    ASSERT_EQ(boxes.dialogsOpened.size(), 2u);
    // The dialog opens the second time with the last saved file and filter already selected.
    EXPECT_EQ(boxes.dialogsOpened[1].selectedFiles, QStringList{pathOf("log.doc")});
    EXPECT_EQ(boxes.dialogsOpened[1].selectedNameFilter, "dokument (*.doc)");
    std::string expected = kExampleFile;
    // The file is replaced by the whole log: the example block, then each explanation line
    // followed by a line feed.
    for (const std::string_view line : ExplanationBlock()) (expected += line) += '\n';
    EXPECT_EQ(Bytes(pathOf("log.doc")), expected);
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(LogSaveTest, CancelWritesAndShowsNothing) {
    calculateAndTransfer();
    boxes.saveAnswers.push_back({std::nullopt});
    click(window->Button4);
    // An empty folder shows that a cancelled save created no file.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(LogSaveTest, AnEmptyLogGivesAnEmptyFile) {
    saveAs(pathOf("empty.txt"));
    EXPECT_TRUE(fs::exists(dir / "empty.txt"));
    EXPECT_EQ(Bytes(pathOf("empty.txt")), "");
}

// The log is written in Windows-1252. æøåÆØÅ, the no-break space and the euro sign become single
// bytes, the check mark has no code and becomes '?', and the Return typed by the user becomes a
// bare line feed.
TEST_F(LogSaveTest, TypedTextIsSavedAsWindows1252) {
    calculateAndTransfer();
    window->RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->RichEdit1, QString::fromUtf8("Søren: æøå ÆØÅ"));
    QTest::keyClick(window->RichEdit1, Qt::Key_Return);
    // A tab moves the focus on, so tabs and signs come in by pasting.
    QApplication::clipboard()->setText(QString::fromUtf8("\tnbsp:\u00a0 €5 ✓"));
    QTest::keyClick(window->RichEdit1, Qt::Key_V, Qt::ControlModifier);
    saveAs(pathOf("log.txt"));
    EXPECT_EQ(Bytes(pathOf("log.txt")),
              std::string(kExampleFile) + "S\xF8ren: \xE6\xF8\xE5 \xC6\xD8\xC5\n\tnbsp:\xA0 \x80" "5 ?");
}

// One way a save can fail, given with the text expected in the error box.
struct SaveFault {
    const char* name;
    std::string path;     // relative to the test's folder, or absolute
    std::string message;  // %p stands for the full path
};

class LogSaveFaultTest : public LogSaveTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(LogSaveFaultTest, ShowsTheErrorAndKeepsTheLog) {
    const SaveFault& fault = GetParam();
    // A leading '/' marks an absolute path, such as a device. Any other path is placed under the
    // test's folder.
    const fs::path target = fault.path.front() == '/' ? fs::path(fault.path) : dir / fault.path;
    // An absolute target that this system lacks skips the case instead of failing it.
    if (fault.path.front() == '/' && !fs::exists(target)) GTEST_SKIP() << target << " is not here";
    // This directory exists so that the FolderAsName case targets a directory rather than a file.
    fs::create_directories(dir / "folder");
    calculateAndTransfer();
    const QString logBefore = window->RichEdit1->toPlainText();

    saveAs(QString::fromStdString(target.string()));

    const auto errors = errorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    std::string expected = fault.message;
    // Replaces the single %p with the target path, the form in which the box names it.
    if (const auto at = expected.find("%p"); at != std::string::npos) expected.replace(at, 2, target.string());
    EXPECT_EQ(errors[0].text.toStdString(), expected);
    // The box title comes from the running executable's path, as given by ApplicationTitle().
    EXPECT_EQ(errors[0].title, ApplicationTitle(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(window->RichEdit1->toPlainText(), logBefore);

    // The application goes on: the next save to a good place works.
    saveAs(pathOf("after.txt"));
    EXPECT_EQ(Bytes(pathOf("after.txt")), kExampleFile);
    // The count of error boxes stays at one, so the good save added none.
    EXPECT_EQ(errorBoxes().size(), 1u);
}

// Each case is named after its SaveFault name. LogSaveTest::SetUp turns the '/' in that name into
// '-' for the folder.
INSTANTIATE_TEST_SUITE_P(
    Faults, LogSaveFaultTest,
    ::testing::Values(
        SaveFault{"MissingFolder", "missing/log.txt", "Cannot create file \"%p\". No such file or directory."},
        SaveFault{"FolderAsName", "folder", "Cannot create file \"%p\". Is a directory."},
        SaveFault{"FullDisk", "/dev/full", "Failed to Save Stream."}),
    [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brokval::test
