#pragma once

#include <QString>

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
};

// The real boxes: QMessageBox, application-modal, centred on the screen.
class MessageBoxes final : public ModalBoxes {
public:
    void information(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
};

}  // namespace brokval
