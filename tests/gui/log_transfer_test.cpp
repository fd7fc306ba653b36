// "Flyt resultat til log" and "Forklaring": what the log pane holds after
// them, also after the user's own typing.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "log/explanation.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

class LogTransferTest : public WindowTest {
protected:
    // A log ending in a line feed splits into a trailing empty string, which is why several
    // expectations end with {""}.
    QStringList logLines() const { return window->RichEdit1->toPlainText().split(QLatin1Char('\n')); }

    void typeInLog(const QString& text) {
        window->RichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->RichEdit1, text);
    }
};

// The same ten lines as the saved example file, without their line feeds.
const QStringList kExampleBlock = {
    "       Gruppe1  Gruppe2      Ialt",
    "Kat.1       40       30        70",
    "Kat.2       60       70       130",
    "Ialt       100      100       200",
    "CI Gruppe1:0.400000 +- 0.096020",
    " = [ 0.303980,0.496020]",
    "CI Gruppe2:0.300000 +- 0.089818",
    " = [ 0.210182,0.389818]",
    "Forskel   :0.100000 +- 0.132209",
    " = [ -0.032209,0.232209]",
};

// Each line is converted as Latin-1 bytes. The block has 40 lines, the last three of them empty.
QStringList Explanation() {
    QStringList lines;
    for (const std::string_view line : ExplanationBlock()) lines << QString::fromLatin1(line.data(), line.size());
    return lines;
}

// Before any calculation, the counts log as zeros and the result texts as empty, with no box
// shown.
TEST_F(LogTransferTest, BeforeAnyCalculation) {
    click(window->Button3);
    EXPECT_EQ(window->RichEdit1->toPlainText(),
              "       Gruppe1  Gruppe2      Ialt\n"
              "Kat.1        0        0         0\n"
              "Kat.2        0        0         0\n"
              "Ialt         0        0         0\n"
              "CI Gruppe1:\n = \nCI Gruppe2:\n = \nForskel   :\n = \n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LogTransferTest, TwoClicksAppendTwoBlocksBackToBack) {
    calculateExample();
    click(window->Button3);
    click(window->Button3);
    EXPECT_EQ(logLines(), kExampleBlock + kExampleBlock + QStringList{""});
    // The transfer reads, it changes nothing else.
    EXPECT_EQ(resultTexts(), kExampleLabelTexts);
    // The count table, in the order the expectation lists it: 40, 30, 60, 70, then the totals 100,
    // 100.
    EXPECT_EQ(window->Counts, (CountTable{40, 30, 60, 70, 100, 100}));
}

// With Edit1 and Edit5 cleared, the press fails and group 1's first count is logged as -1, which
// gives row totals of -1+30=29 and -1+100=99. The interval lines still show the texts from the
// earlier successful calculation.
TEST_F(LogTransferTest, AfterAFailedPressTheCountsOfTheAttemptWithEarlierTexts) {
    calculateExample();
    window->Edit1->clear();
    window->Edit5->clear();  // group 1 has only one count left
    click(window->Button1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    click(window->Button3);
    const QStringList lines = logLines();
    EXPECT_EQ(lines[1], "Kat.1       -1       30        29");
    EXPECT_EQ(lines[3], "Ialt        -1      100        99");
    EXPECT_EQ(lines[4], "CI Gruppe1:0.400000 +- 0.096020");
}

TEST_F(LogTransferTest, AfterResetTheCountsStayAndTheTextsAreEmpty) {
    calculateExample();
    click(window->Button2);
    click(window->Button3);
    const QStringList lines = logLines();
    EXPECT_EQ(lines[3], "Ialt       100      100       200");
    // After a reset the counts remain in the table, while all six result lines have lost their
    // numbers.
    EXPECT_EQ(lines.mid(4, 6), (QStringList{"CI Gruppe1:", " = ", "CI Gruppe2:", " = ", "Forskel   :", " = "}));
}

// Text typed without a final line break stays on its own line. The block starts on a new line and
// ends without a break, so later typing joins its last line.
TEST_F(LogTransferTest, TypedTextAfterTheLastLineBreakStaysOnItsOwnLine) {
    typeInLog("egne noter");
    calculateExample();
    click(window->Button3);
    // The block starts on a new line, and the log then ends without a break.
    EXPECT_EQ(logLines(), QStringList{"egne noter"} + kExampleBlock);
    typeInLog(" slut");
    EXPECT_EQ(logLines().last(), " = [ -0.032209,0.232209] slut");
}

TEST_F(LogTransferTest, ExplanationThenResultBlock) {
    calculateExample();
    click(window->Button6);
    click(window->Button3);
    const QStringList explanation = Explanation();
    ASSERT_EQ(explanation.size(), 40);
    // The explanation ends in three empty lines, indices 37 to 39, and then the block follows
    // directly.
    EXPECT_EQ(logLines(), explanation + kExampleBlock + QStringList{""});
    // The explanation ends with three empty lines, the block follows directly.
    EXPECT_EQ(logLines().mid(37, 4), (QStringList{"", "", "", "       Gruppe1  Gruppe2      Ialt"}));
}

TEST_F(LogTransferTest, TwoExplanations) {
    click(window->Button6);
    click(window->Button6);
    // Each explanation ends with a line feed, so the second starts on a fresh line and the split
    // leaves one trailing empty string.
    EXPECT_EQ(logLines(), Explanation() + Explanation() + QStringList{""});
}

// When the log holds typed text, the explanation's heading is followed directly by its first text
// line, without the empty line that appears after it in an empty log.
TEST_F(LogTransferTest, ExplanationAfterTypedTextHasNoEmptyLineAfterTheHeading) {
    typeInLog("noter");
    click(window->Button6);
    const QStringList lines = logLines();
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"noter", "Beskrivelse af beregningerne", "For gruppe 1 betegnes de "}));
}

// Appending the explanation must not move the user's cursor from position 1.
TEST_F(LogTransferTest, TheUsersCursorStaysWhereItWas) {
    typeInLog("abc");
    QTextCursor cursor = window->RichEdit1->textCursor();
    cursor.setPosition(1);
    window->RichEdit1->setTextCursor(cursor);
    click(window->Button6);
    EXPECT_EQ(window->RichEdit1->textCursor().position(), 1);
}

}  // namespace
}  // namespace brokval::test
