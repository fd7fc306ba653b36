#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QFileDialog>

#include <QString>
#include <QStringList>

#include "Umain/modal_boxes.h"

namespace brokval::test {

// Stands in for the message boxes: records each box, and what the window
// showed at the moment it appeared, and returns as if OK had been pressed.
class RecordingBoxes final : public ModalBoxes {
public:
    enum class Kind { Information, Error, SaveDialog };
    struct Box {
        Kind kind;
        QString title;
        QString text;
        QStringList shownAtBox;  // what `snapshot` gave while the box was up
    };

    void information(const QString& title, const QString& text) override { record(Kind::Information, title, text); }
    void error(const QString& title, const QString& text) override { record(Kind::Error, title, text); }

    // The save dialog as the user would leave it: the next scripted answer
    // (a path, or nothing for Cancel); the dialog's state at opening is kept.
    std::optional<QString> saveFileName(QFileDialog& dialog) override {
        dialogsOpened.push_back({dialog.selectedFiles(), dialog.selectedNameFilter()});
        record(Kind::SaveDialog, dialog.windowTitle(), QString());
        if (saveAnswers.empty()) return std::nullopt;
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        if (answer.path) dialog.selectNameFilter(answer.nameFilter);
        return answer.path;
    }

    struct SaveAnswer {
        std::optional<QString> path;
        QString nameFilter = QStringLiteral("text (*.txt)");
    };
    struct DialogOpening {
        QStringList selectedFiles;
        QString selectedNameFilter;
    };
    std::deque<SaveAnswer> saveAnswers;
    std::vector<DialogOpening> dialogsOpened;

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
