// The faces found for the four fonts, and the status bar keeping the system's.
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "window_fixture.h"

namespace brokval::test {
namespace {

using FontsTest = WindowTest;

TEST_F(FontsTest, LogFontIsFixedPitchAndTheOthersSans) {
    const QFontInfo log(window->RichEdit1->font());
    EXPECT_TRUE(log.fixedPitch()) << log.family().toStdString();
    EXPECT_TRUE(QStringList({"Courier New", "Liberation Mono"}).contains(log.family())) << log.family().toStdString();

    for (const QWidget* w : {static_cast<QWidget*>(window->Label2), static_cast<QWidget*>(window->Label1),
                             static_cast<QWidget*>(window->RichEdit2), static_cast<QWidget*>(window->Button1)}) {
        const QFontInfo sans(w->font());
        EXPECT_TRUE(QStringList({"Tahoma", "Liberation Sans"}).contains(sans.family()))
            << w->objectName().toStdString() << ": " << sans.family().toStdString();
        EXPECT_FALSE(sans.fixedPitch() || sans.bold() || sans.italic());
    }
}

TEST_F(FontsTest, StatusBarKeepsTheSystemFont) {
    EXPECT_NE(window->StatusBar1->font(), window->Edit1->font());
    EXPECT_EQ(window->StatusBar1->font(), QApplication::font(window->StatusBar1));
}

}  // namespace
}  // namespace brokval::test
