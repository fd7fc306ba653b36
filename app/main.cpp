#include <memory>

#include <QApplication>

#include "Umain/Umain.h"
#include "Umain/modal_boxes.h"
#include "app/startup.h"
#include "calc/fpu_environment.h"

int main(int /*argc*/, char** argv) {
    brokval::UseExtendedPrecisionArithmetic();

    // 120 pixels per inch must reach the window as such: the window scales
    // its own design, and a fractional device pixel ratio would blur it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);

    // Brokval takes no arguments, so none reaches Qt's own option parsing.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    brokval::MessageBoxes boxes;
    brokval::BrokvalApplication application(qtArgc, qtArgv, boxes);
    application.setWindowIcon(brokval::MainIcon());

    const int status = brokval::RunMainWindow(boxes, [&boxes]() -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<brokval::TBrokval>(boxes);
        brokval::Brokval = window.get();
        return window;
    });
    brokval::Brokval = nullptr;
    return status;
}
