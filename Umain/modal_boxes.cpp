#include "Umain/modal_boxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>

namespace brokval {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Shown first so that it has its size, then centred on the screen.
    box.show();
    const QScreen* screen = box.screen();
    if (screen != nullptr) box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

}  // namespace

void MessageBoxes::information(const QString& title, const QString& text) {
    ShowBox(QMessageBox::Information, title, text);
}

void MessageBoxes::error(const QString& title, const QString& text) {
    ShowBox(QMessageBox::Critical, title, text);
}

std::optional<QString> MessageBoxes::saveFileName(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first();
}

}  // namespace brokval
