#pragma once

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Umain/Umain.h"
#include "Umain/controls.h"
#include "recording_boxes.h"

// Readable geometry in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << " x " << s.height() << ")";
}

namespace brokval::test {

// A shown, active window whose boxes are recorded.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TBrokval>(boxes);
        boxes.snapshot = [this] { return resultTexts(); };
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override { window.reset(); }

    // A fresh window, for a table whose cases must not see each other's state.
    void reopen() {
        window.reset();
        boxes = RecordingBoxes();
        SetUp();
    }

    // What a user does: click into the field and type.
    void typeInto(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, text);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The Overview's example as a user types it, 40 and 60 for group 1's
    // categories, 30 and the total 100 for group 2, then calculated.
    void calculateExample() {
        typeInto(window->Edit1, "40");
        typeInto(window->Edit3, "60");
        typeInto(window->Edit2, "30");
        typeInto(window->Edit6, "100");
        click(window->Button1);
    }

    // The ten result labels' texts, in the order of their names.
    QStringList resultTexts() const {
        QStringList texts;
        for (const QLabel* label : {window->Label7, window->Label9, window->Label10, window->Label12, window->Label14,
                                    window->Label15, window->Label17, window->Label19, window->Label20, window->Label22})
            texts << label->text();
        return texts;
    }

    QStringList fieldTexts() const {
        QStringList texts;
        for (const QLineEdit* field : {window->Edit1, window->Edit2, window->Edit3, window->Edit4, window->Edit5, window->Edit6})
            texts << field->text();
        return texts;
    }

    RecordingBoxes boxes;
    std::unique_ptr<TBrokval> window;
};

// The Overview's example as a user types it, and what it shows.
inline const QStringList kExampleLabelTexts = {
    "0.400000 +- 0.096020", "[ 0.303980,", "0.496020]",  "0.300000 +- 0.089818", "[ 0.210182,",
    "0.389818]",            "0.100000 +- 0.132209",      "[ -0.032209,",         "0.232209]", " 0.211"};

}  // namespace brokval::test
