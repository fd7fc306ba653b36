#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QIcon>

class QWidget;

namespace brokval {

class ModalBoxes;

// The application object. An exception that still reaches the event loop,
// past the commands' own guard, is shown in the error box and the loop goes
// on: Qt itself cannot carry an exception through its event frames. It tells
// Qt's accessibility the roles of the window's own controls.
class BrokvalApplication : public QApplication {
public:
    BrokvalApplication(int& argc, char** argv, ModalBoxes& boxes);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ModalBoxes& boxes_;
};

// The application icon, MAINICON.
QIcon MainIcon();

// Creates the main window, shows it and runs the event loop until it is
// closed. An exception while the window is created is shown in the error box
// and the window never appears. Returns 0 on every path: the exit status.
int RunMainWindow(ModalBoxes& boxes, const std::function<std::unique_ptr<QWidget>()>& createWindow);

}  // namespace brokval
