// Renders the window after the typical use on Qt's offscreen platform at 120
// pixels per inch and writes it as PNG: the picture the X server should show.
#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "Umain/Umain.h"
#include "Umain/modal_boxes.h"

namespace {
class NoBoxes final : public brokval::ModalBoxes {
public:
    void information(const QString&, const QString& text) override { unexpected(text); }
    void error(const QString&, const QString& text) override { unexpected(text); }
    std::optional<QString> saveFileName(QFileDialog&) override {
        unexpected(QStringLiteral("save dialog"));
        return std::nullopt;
    }
    bool any = false;

private:
    void unexpected(const QString& text) {
        std::fprintf(stderr, "unexpected box: %s\n", text.toUtf8().constData());
        any = true;
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "120");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    NoBoxes boxes;
    brokval::TBrokval window(boxes);
    window.show();
    window.Edit1->setText("40");
    window.Edit3->setText("60");
    window.Edit2->setText("30");
    window.Edit6->setText("100");
    window.Button1->click();
    window.Edit1->clearFocus();
    if (boxes.any) return 1;
    return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
