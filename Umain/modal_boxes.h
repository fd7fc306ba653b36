#pragma once

#include <optional>

#include <QString>

class QFileDialog;
class QWidget;

namespace brokval {

// Every modal message box of the application goes through here, so the
// window's commands can be exercised without anyone pressing OK.
class ModalBoxes {
public:
    virtual ~ModalBoxes() = default;
    // Information icon, one OK button; returns when it is closed.
    virtual void information(const QString& title, const QString& text) = 0;
    // Error (stop) icon, one OK button; returns when it is closed.
    virtual void error(const QString& title, const QString& text) = 0;
    // Runs the window's save dialog, which keeps its folder, name and filter
    // from one opening to the next. Returns the confirmed full path, or
    // nothing when the user cancelled.
    virtual std::optional<QString> saveFileName(QFileDialog& dialog) = 0;
};

// The real boxes: QMessageBox, application-modal, centred on the screen.
class MessageBoxes final : public ModalBoxes {
public:
    void information(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    std::optional<QString> saveFileName(QFileDialog& dialog) override;
};

}  // namespace brokval
