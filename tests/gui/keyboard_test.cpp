// The keyboard: the focus order, Tab leaving the log pane, Enter in a field
// doing nothing, and a field's text selected when Tab brings the focus.
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace brokval::test {
namespace {

using KeyboardTest = WindowTest;

QString FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

TEST_F(KeyboardTest, StartsInTheFirstField) {
    EXPECT_EQ(FocusedName(), "Edit1");
}

TEST_F(KeyboardTest, TabVisitsTheControlsInOrderBothWays) {
    const QStringList order = {"Edit1",   "Edit2",   "Edit3",   "Edit4",   "Edit5",   "Edit6",     "Button1",
                               "Button2", "Button3", "Button4", "Button5", "Button6", "RichEdit1", "Edit1"};
    window->Edit1->setFocus();
    QStringList forward = {FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << FocusedName();
    }
    EXPECT_EQ(forward, order);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());  // Tab in the log moved on, typed nothing

    QStringList backward = {FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << FocusedName();
    }
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(backward, reversed);
}

TEST_F(KeyboardTest, EnterAndEscapeInAFieldTriggerNoCommand) {
    typeInto(window->Edit1, "40");
    typeInto(window->Edit3, "60");
    for (QLineEdit* field : {window->Edit1, window->Edit2, window->Edit3, window->Edit4, window->Edit5, window->Edit6}) {
        field->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(field, key);
    }
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->Edit5->text(), "");  // nothing was derived
    EXPECT_EQ(resultTexts(), QStringList(10, QString()));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(KeyboardTest, TabIntoAFieldSelectsItsText) {
    typeInto(window->Edit2, "30");
    window->Edit1->setFocus();
    QTest::keyClick(window->Edit1, Qt::Key_Tab);
    ASSERT_EQ(FocusedName(), "Edit2");
    EXPECT_EQ(window->Edit2->selectedText(), "30");
}

}  // namespace
}  // namespace brokval::test
