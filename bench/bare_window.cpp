// The yardstick for Brokval's start: a Qt window that shows one label in
// Brokval's window font, started the way Brokval starts, and nothing else.
#include <QApplication>
#include <QLabel>

#include "Umain/window_fonts.h"

int main(int /*argc*/, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    QLabel label(QStringLiteral("Gruppe 1     Gruppe 2"));
    label.setFont(brokval::SansFont(13));
    label.setWindowTitle(QStringLiteral("Brokval"));
    label.resize(630, 488);
    label.show();
    return QApplication::exec();
}
