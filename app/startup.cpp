#include "app/startup.h"

#include <exception>

#include <QWidget>

#include "Umain/error_box.h"
#include "app/x11_destroy_watch.h"

namespace brokval {

BrokvalApplication::BrokvalApplication(int& argc, char** argv, ModalBoxes& boxes)
    : QApplication(argc, argv), boxes_(boxes) {}

bool BrokvalApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(boxes_, std::current_exception());
        return false;
    }
}

QIcon MainIcon() {
    return QIcon(QStringLiteral(":/MAINICON"));
}

int RunMainWindow(ModalBoxes& boxes, const std::function<std::unique_ptr<QWidget>()>& createWindow) {
    try {
        const std::unique_ptr<QWidget> window = createWindow();
        window->show();
        const X11DestroyWatch destroyWatch(*window);
        QApplication::exec();
    } catch (...) {
        ShowException(boxes, std::current_exception());
    }
    return 0;
}

}  // namespace brokval
