#include "Umain/modal_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace brokval {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void MessageBoxes::information(const QString& title, const QString& text) {
    ShowBox(QMessageBox::Information, title, text);
}

void MessageBoxes::error(const QString& title, const QString& text) {
    ShowBox(QMessageBox::Critical, title, text);
}

}  // namespace brokval
