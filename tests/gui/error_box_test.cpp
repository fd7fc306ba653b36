// The error box: its caption from the executable's name, the closing stop,
// the message of nested exceptions, and the guard every command runs in.
#include <stdexcept>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "Umain/error_box.h"
#include "Umain/modal_boxes.h"
#include "recording_boxes.h"

namespace brokval::test {
namespace {

TEST(ErrorBox, ApplicationTitleFromTheExecutablesName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"brokval", "brokval"},
        {"/usr/local/bin/brokval", "brokval"},
        {"Brokval.bin.x", "Brokval"},
        {"BROKVAL", "Brokval"},
        {"/opt/My.Dir/BROKVAL.EXE", "Brokval"},
        {"b", "b"},
        {".hidden", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)), c.title) << c.path;
}

TEST(ErrorBox, ClosingStopOnlyAfterCharactersAboveTheStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."}, {"x.", "x."},   {"x!", "x!"},     {"x)", "x)"},   {"", ""},
        {"fil 7", "fil 7."}, {"x,", "x,"}, {"x-", "x-"},   {"x/", "x/."},  {"sti \"a\"", "sti \"a\""},
        {"læs ø", "læs ø."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithClosingStop(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

std::exception_ptr Caught(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(ErrorBox, TextOfNestedAndForeignExceptions) {
    const auto nested = [](const char* outer, const char* inner) {
        return Caught([&] {
            try {
                throw std::runtime_error(inner);
            } catch (...) {
                std::throw_with_nested(std::runtime_error(outer));
            }
        });
    };
    EXPECT_EQ(ErrorBoxText(Caught([] { throw std::runtime_error("Failed to Save Stream"); })), "Failed to Save Stream.");
    EXPECT_EQ(ErrorBoxText(nested("outer", "inner")), "inner.");
    EXPECT_EQ(ErrorBoxText(nested("outer", "")), "outer.");
    EXPECT_EQ(ErrorBoxText(Caught([] { throw 42; })), "");
}

TEST(ErrorBox, CommandErrorIsShownAndWhatWasDoneStays) {
    RecordingBoxes boxes;
    int stepsDone = 0;
    RunCommand(boxes, [&] {
        ++stepsDone;
        throw std::runtime_error("Cannot create file \"/x/y.txt\". No such file or directory");
    });
    RunCommand(boxes, [&] { throw 7; });
    RunCommand(boxes, [&] { ++stepsDone; });

    EXPECT_EQ(stepsDone, 2);
    ASSERT_EQ(boxes.shown.size(), 2u);
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    EXPECT_EQ(boxes.shown[0].kind, RecordingBoxes::Kind::Error);
    EXPECT_EQ(boxes.shown[0].title, title);
    EXPECT_EQ(boxes.shown[0].text, "Cannot create file \"/x/y.txt\". No such file or directory.");
    EXPECT_EQ(boxes.shown[1].title, title);
    EXPECT_EQ(boxes.shown[1].text, "");
}

// An exception from an event handler outside any command reaches the
// application object, which shows it and goes on.
TEST(ErrorBox, EventLoopShowsWhatEscapesAHandler) {
    struct Throwing : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw std::runtime_error("uventet fejl");
            return QObject::event(e);
        }
    } receiver;
    EventLoopBoxes().shown.clear();
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(EventLoopBoxes().shown.size(), 1u);
    EXPECT_EQ(EventLoopBoxes().shown[0].text, "uventet fejl.");
}

// The real boxes: icon, title, text and a single OK button.
TEST(ErrorBox, MessageBoxesShowTitleTextIconAndOneOkButton) {
    const struct {
        bool information;
        QMessageBox::Icon icon;
    } cases[] = {{true, QMessageBox::Information}, {false, QMessageBox::Critical}};
    for (const auto& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            box->button(QMessageBox::Ok)->click();
        });
        MessageBoxes boxes;
        if (c.information)
            boxes.information("Information", "Fejl i data indtastningen");
        else
            boxes.error("brokval", "sqrt: DOMAIN error");
        EXPECT_EQ(title, c.information ? "Information" : "brokval");
        EXPECT_EQ(text, c.information ? "Fejl i data indtastningen" : "sqrt: DOMAIN error");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, QStringList({"OK"}));
    }
}

}  // namespace
}  // namespace brokval::test
