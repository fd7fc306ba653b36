#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "Umain/modal_boxes.h"

namespace brokval::test {

// Stands in for the message boxes: records each box, and what the window
// showed at the moment it appeared, and returns as if OK had been pressed.
class RecordingBoxes final : public ModalBoxes {
public:
    enum class Kind { Information, Error };
    struct Box {
        Kind kind;
        QString title;
        QString text;
        QStringList shownAtBox;  // what `snapshot` gave while the box was up
    };

    void information(const QString& title, const QString& text) override { record(Kind::Information, title, text); }
    void error(const QString& title, const QString& text) override { record(Kind::Error, title, text); }

    std::vector<Box> shown;
    std::function<QStringList()> snapshot;

private:
    void record(Kind kind, const QString& title, const QString& text) {
        shown.push_back({kind, title, text, snapshot ? snapshot() : QStringList()});
    }
};

// The boxes of the test program's application object, which shows what
// reaches the event loop.
RecordingBoxes& EventLoopBoxes();

}  // namespace brokval::test
