// What a screen reader is told after a command: a notification carrying the
// results or the log's confirmation, with nothing drawn, the focus left where
// it was and the focus order unchanged; and nothing at all without a reader.
// That the reader hears each appearance, the same text twice included, needs
// the accessibility bus: the AT-SPI and Orca tests under Xvfb hear it.
#include <QImage>

#include "Umain/spoken_notice.h"
#include "window_fixture.h"

namespace brokval::test {
namespace {

const QString kSpokenResults = QString::fromUtf8(
    "Gruppe 1: 0.400000 plus minus 0.096020, fra 0.303980 til 0.496020; "
    "Gruppe 2: 0.300000 plus minus 0.089818, fra 0.210182 til 0.389818; "
    "Forskel: 0.100000 plus minus 0.132209, fra -0.032209 til 0.232209; "
    "Cohen d: 0.211");
const QString kResultBlockAdded = QString::fromUtf8("Tilføjet til log: tabellen og de tre konfidensintervaller");
const QString kExplanationAdded = QString::fromUtf8("Tilføjet til log: forklaringen af notation og formler");

QString FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

class AnnouncementTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        listen(true);
    }

    void listen(bool listening) {
        window->ScreenReaderListening = [listening] { return listening; };
    }

    // The example typed, then the calculate button pressed from the keyboard
    // as a blind user presses it.
    void calculateExampleByKeyboard() {
        typeInto(window->Edit1, "40");
        typeInto(window->Edit3, "60");
        typeInto(window->Edit2, "30");
        typeInto(window->Edit6, "100");
        window->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->Button1, Qt::Key_Space);
    }

    QString spoken() const {
        if (window->Announcement == nullptr) return QStringLiteral("(nothing)");
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(window->Announcement);
        EXPECT_EQ(notice->role(), QAccessible::Notification);
        EXPECT_TRUE(window->Announcement->isVisible()) << "a notification is spoken when it appears";
        return notice->text(QAccessible::Name);
    }
};

TEST_F(AnnouncementTest, AfterCalculatingTheResultsAreSpokenAndTheFocusStays) {
    calculateExampleByKeyboard();
    EXPECT_EQ(resultTexts(), kExampleLabelTexts);
    EXPECT_EQ(spoken(), kSpokenResults);
    EXPECT_EQ(FocusedName(), "Button1");
}

TEST_F(AnnouncementTest, EachLogCommandConfirmsWhatItAddedAndTheFocusStays) {
    calculateExampleByKeyboard();
    const struct {
        QPushButton* button;
        QString spoken;
    } commands[] = {{window->Button3, kResultBlockAdded},
                    {window->Button6, kExplanationAdded},
                    {window->Button3, kResultBlockAdded},
                    {window->Button1, kSpokenResults}};
    for (const auto& command : commands) {
        command.button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(command.button, Qt::Key_Space);
        EXPECT_EQ(spoken(), command.spoken) << command.button->objectName().toStdString();
        EXPECT_EQ(FocusedName(), command.button->objectName());
    }
}

// The error box is read as it is; nothing else is said.
TEST_F(AnnouncementTest, ADataEntryErrorSpeaksOnlyItsBox) {
    typeInto(window->Edit1, "40");
    click(window->Button1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(spoken(), "(nothing)");
}

TEST_F(AnnouncementTest, WithoutAScreenReaderNothingIsMadeOrSaid) {
    listen(false);
    calculateExampleByKeyboard();
    click(window->Button3);
    click(window->Button6);
    EXPECT_EQ(window->Announcement, nullptr);
    EXPECT_EQ(window->findChildren<SpokenNotice*>().size(), 0);
}

TEST_F(AnnouncementTest, TheNotificationIsDrawnNowhere) {
    calculateExampleByKeyboard();
    ASSERT_NE(window->Announcement, nullptr);
    EXPECT_EQ(window->Announcement->size(), QSize(0, 0));
    EXPECT_EQ(window->Announcement->focusPolicy(), Qt::NoFocus);
    const QImage spokenTo = window->grab().toImage();

    reopen();
    listen(false);
    calculateExampleByKeyboard();
    EXPECT_EQ(window->grab().toImage(), spokenTo);
}

TEST_F(AnnouncementTest, TheFocusOrderIsUnchanged) {
    calculateExampleByKeyboard();
    ASSERT_NE(window->Announcement, nullptr);
    const QStringList order = {"Edit1",   "Edit2",   "Edit3",   "Edit4",   "Edit5",   "Edit6",     "Button1",
                               "Button2", "Button3", "Button4", "Button5", "Button6", "RichEdit1", "Edit1"};
    window->Edit1->setFocus();
    QStringList visited = {FocusedName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusedName();
    }
    EXPECT_EQ(visited, order);
}

}  // namespace
}  // namespace brokval::test
