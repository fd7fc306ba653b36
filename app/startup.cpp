#include "app/startup.h"

#include <exception>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "Umain/accessible_roles.h"
#include "Umain/error_box.h"
#include "app/x11_destroy_watch.h"

namespace brokval {

namespace {
#include "app/brokval.xpm"
}  // namespace

BrokvalApplication::BrokvalApplication(int& argc, char** argv, ModalBoxes& boxes)
    : QApplication(argc, argv), boxes_(boxes) {
    InstallAccessibleRoles();
}

bool BrokvalApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(boxes_, std::current_exception());
        return false;
    }
}

QIcon MainIcon() {
    // The drawing is compiled in and read by Qt's own XPM reader: read as a
    // file, even one of a named format, it makes Qt look through the image
    // format plugins first, which slows every start.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(MAINICON)));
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
