// The keyboard: the focus order, Tab leaving the log pane, Enter in a field
// doing nothing, Enter on a button pressing it, and a field's text selected
// when Tab brings the focus.
#include <functional>

#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "window_fixture.h"

namespace brokval::test {
namespace {

using KeyboardTest = WindowTest;

// Returns "(none)" when nothing has the focus, so a lost focus shows up in the failure message
// instead of dereferencing null.
QString FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

TEST_F(KeyboardTest, StartsInTheFirstField) {
    EXPECT_EQ(FocusedName(), "Edit1");
}

TEST_F(KeyboardTest, TabVisitsTheControlsInOrderBothWays) {
    // The list starts and ends with Edit1, so its 13 Tab presses must wrap from the log pane back
    // to the first field.
    const QStringList order = {"Edit1",   "Edit2",   "Edit3",   "Edit4",   "Edit5",   "Edit6",     "Button1",
                               "Button2", "Button3", "Button4", "Button5", "Button6", "RichEdit1", "Edit1"};
    window->Edit1->setFocus();
    QStringList forward = {FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
        // Each key goes to whichever widget holds the focus at that moment, which is how a user's
        // Tab presses arrive.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << FocusedName();
    }
    EXPECT_EQ(forward, order);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());  // Tab in the log moved on, typed nothing

    // Starts from Edit1, where the forward walk ended.
    QStringList backward = {FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
        // Shift+Tab reaches widgets as Key_Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << FocusedName();
    }
    // Because the order begins and ends with Edit1, its reverse is also a full round trip, passing
    // the log pane first.
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(backward, reversed);
}

// Edit1 and Edit3 hold two of group 1's counts, so a calculation set off by any of the keys would
// fill the total field Edit5. An empty Edit5 therefore shows that no calculation ran. The
// visibility check shows that Escape did not close the window.
TEST_F(KeyboardTest, EnterAndEscapeInAFieldTriggerNoCommand) {
    typeInto(window->Edit1, "40");
    typeInto(window->Edit3, "60");
    for (QLineEdit* field : {window->Edit1, window->Edit2, window->Edit3, window->Edit4, window->Edit5, window->Edit6}) {
        field->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(field, key);
    }
    // Lets any reaction that the keys queued run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->Edit5->text(), "");  // nothing was derived
    // All ten result labels must still be empty.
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

// Enter, the main key's and the keypad's, on a focused button does what its
// click does, errors included; no button becomes the default.
TEST_F(KeyboardTest, EnterOnAFocusedButtonPressesIt) {
    // This folder is not expected to exist under the temporary directory, so saving there must end
    // in an error box.
    const QString missingFolder = QDir::temp().filePath(QStringLiteral("brokval-no-such-folder/log.txt"));
    const struct {
        const char* what;
        // A pointer to a member, so each run picks its button from the window that reopen() has
        // just made.
        QPushButton* TBrokval::*button;
        std::function<void()> prepare;
        std::function<bool()> done;
    } cases[] = {
        {"calculate", &TBrokval::Button1,
         [this] {
             typeInto(window->Edit1, "40");
             typeInto(window->Edit3, "60");
             typeInto(window->Edit2, "30");
             typeInto(window->Edit6, "100");
         },
         [this] { return resultTexts() == kExampleLabelTexts; }},
        {"calculate on empty fields", &TBrokval::Button1, [] {},
         [this] {
             return boxes.shown.size() == 1 && boxes.shown[0].kind == RecordingBoxes::Kind::Information;
         }},
        {"reset", &TBrokval::Button2, [this] { typeInto(window->Edit4, "7"); },
         [this] { return window->Edit4->text().isEmpty() && FocusedName() == "Edit1"; }},
        {"move to the log", &TBrokval::Button3, [] {},
         [this] { return window->RichEdit1->toPlainText().startsWith("       Gruppe1  Gruppe2      Ialt\n"); }},
        {"save, cancelled", &TBrokval::Button4, [] {},
         [this] { return boxes.dialogsOpened.size() == 1 && boxes.shown.size() == 1; }},
        {"save into a missing folder", &TBrokval::Button4,
         [this, missingFolder] { boxes.saveAnswers.push_back({missingFolder}); },
         [this] { return boxes.shown.size() == 2 && boxes.shown[1].kind == RecordingBoxes::Kind::Error; }},
        {"exit", &TBrokval::Button5, [] {}, [this] { return !window->isVisible(); }},
        {"explanation", &TBrokval::Button6, [] {},
         [this] { return window->RichEdit1->toPlainText().startsWith("Beskrivelse af beregningerne"); }},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{"Return", Qt::Key_Return, Qt::NoModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& c : cases) {
        for (const auto& enter : enters) {
            // A fresh window for each case and key, so that log text, boxes or a closed window
            // from an earlier press cannot decide the check.
            reopen();
            c.prepare();
            QPushButton* button = window.get()->*c.button;
            // The focus is set with the Tab reason, as when a user tabs to the button.
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(FocusedName(), button->objectName()) << c.what;
            QTest::keyClick(button, enter.key, enter.modifiers);
            QApplication::processEvents();
            EXPECT_TRUE(c.done()) << c.what << ", " << enter.name;
            // After every press, no button may have become the default. Otherwise Enter in a field
            // would press it.
            for (const QPushButton* b : {window->Button1, window->Button2, window->Button3, window->Button4,
                                         window->Button5, window->Button6})
                EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
        }
    }
}

// Control+Return is expected to do nothing. Of three Return presses where the last two are
// auto-repeats, only the first may press the button, so the explanation appears once.
TEST_F(KeyboardTest, EnterWithAModifierOrHeldDownPressesOnce) {
    window->Button6->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Button6, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(window->RichEdit1->toPlainText().isEmpty());

    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The final argument marks this event as an auto-repeat of a held key.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window->Button6, &first);
    QApplication::sendEvent(window->Button6, &repeated);
    QApplication::sendEvent(window->Button6, &repeated);
    EXPECT_EQ(window->RichEdit1->toPlainText().count("Beskrivelse af beregningerne"), 1);
}

}  // namespace
}  // namespace brokval::test
