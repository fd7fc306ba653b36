// Start-up and shutdown: the window's event loop ends however the window is
// closed, a window that cannot be built is reported, and the status is 0.
#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "Umain/Umain.h"
#include "app/startup.h"
#include "recording_boxes.h"

namespace brokval::test {
namespace {

TEST(Startup, ClosingTheWindowEndsTheLoopWithStatusZero) {
    const struct {
        const char* how;
        std::function<void(TBrokval&)> close;
    } ways[] = {
        {"Afslut", [](TBrokval& w) { w.Button5->click(); }},
        {"close box", [](TBrokval& w) { w.windowHandle()->close(); }},
    };
    for (const auto& way : ways) {
        RecordingBoxes boxes;
        bool shown = false;
        const int status = RunMainWindow(boxes, [&]() -> std::unique_ptr<QWidget> {
            auto window = std::make_unique<TBrokval>(boxes);
            window->RichEdit1->setPlainText("ikke gemt");
            TBrokval* w = window.get();
            QTimer::singleShot(0, w, [&, w] {
                shown = w->isVisible();
                way.close(*w);
            });
            return window;
        });
        EXPECT_EQ(status, 0) << way.how;
        EXPECT_TRUE(shown) << way.how;
        EXPECT_TRUE(boxes.shown.empty()) << way.how;  // no question before closing
    }
}

TEST(Startup, WindowThatCannotBeBuiltIsReportedAndTheStatusIsZero) {
    const struct {
        const char* what;
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {"std exception", [] { throw std::runtime_error("Layoutet kan ikke læses"); },
         QString::fromUtf8("Layoutet kan ikke læses.")},
        {"foreign exception", [] { throw 3; }, QString()},
    };
    for (const auto& c : cases) {
        RecordingBoxes boxes;
        const int status = RunMainWindow(boxes, [&]() -> std::unique_ptr<QWidget> {
            c.fail();
            return nullptr;
        });
        EXPECT_EQ(status, 0) << c.what;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.shown[0].kind, RecordingBoxes::Kind::Error) << c.what;
        EXPECT_EQ(boxes.shown[0].text, c.text) << c.what;
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                 [](QWidget* w) { return w->isVisible(); }))
            << c.what;
    }
}

}  // namespace
}  // namespace brokval::test
