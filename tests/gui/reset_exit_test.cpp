// "Nulstil alt" clears the fields and results and puts the caret in the
// first field; nothing else changes.
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace brokval::test {
namespace {

using ResetTest = WindowTest;

TEST_F(ResetTest, ClearsFieldsAndResultsKeepsCountsAndLog) {
    calculateExample();
    ASSERT_EQ(resultTexts(), kExampleLabelTexts);
    QTest::mouseClick(window->RichEdit1->viewport(), Qt::LeftButton);
    QTest::keyClicks(window->RichEdit1, QString::fromUtf8("egne noter æøå"));
    const QString explanation = window->RichEdit2->toPlainText();

    click(window->Button2);

    EXPECT_EQ(fieldTexts(), QStringList(6, QString()));
    EXPECT_EQ(resultTexts(), QStringList(10, QString()));
    const QFontMetrics metrics(window->Label7->font());
    for (const QLabel* label : {window->Label7, window->Label19, window->Label22})
        EXPECT_EQ(label->width(), metrics.horizontalAdvance(' ')) << label->objectName().toStdString();
    EXPECT_EQ(window->Counts, (CountTable{40, 30, 60, 70, 100, 100}));
    EXPECT_EQ(window->RichEdit1->toPlainText(), QString::fromUtf8("egne noter æøå"));
    EXPECT_EQ(window->RichEdit2->toPlainText(), explanation);
    EXPECT_EQ(QApplication::focusWidget(), window->Edit1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ResetTest, OnAnEmptyWindowOnlyMovesTheFocus) {
    window->Button3->setFocus();
    click(window->Button2);
    EXPECT_EQ(QApplication::focusWidget(), window->Edit1);
    EXPECT_EQ(fieldTexts(), QStringList(6, QString()));
    EXPECT_EQ(window->Counts, CountTable{});
}

}  // namespace
}  // namespace brokval::test
