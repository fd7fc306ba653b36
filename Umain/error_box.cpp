#include "Umain/error_box.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QFileInfo>

#include "Umain/modal_boxes.h"

namespace brokval {

QString ApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ExecutableFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString WithClosingStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

namespace {

// The deepest non-empty message below and including this exception.
QString InnermostMessage(const std::exception& error) {
    QString message = QString::fromUtf8(error.what());
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        const QString innerMessage = InnermostMessage(inner);
        if (!innerMessage.isEmpty()) message = innerMessage;
    } catch (...) {
    }
    return message;
}

}  // namespace

QString ErrorBoxText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return WithClosingStop(InnermostMessage(e));
    } catch (...) {
        return QString();
    }
}

void ShowException(ModalBoxes& boxes, const std::exception_ptr& error) {
    boxes.error(ApplicationTitle(QCoreApplication::applicationFilePath()), ErrorBoxText(error));
}

void RunCommand(ModalBoxes& boxes, const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        ShowException(boxes, std::current_exception());
    }
}

}  // namespace brokval
