#include "app/startup.h"

#include <exception>

#include <QImageReader>
#include <QPixmap>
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
    // The resource's name tells no format. Left to guess, Qt loads every
    // image format plugin at start to find one that reads it.
    QImageReader reader(QStringLiteral(":/MAINICON"), "xpm");
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(reader.read()));
    return icon;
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
