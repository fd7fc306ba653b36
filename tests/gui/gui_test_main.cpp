// Window tests run on Qt's offscreen platform at the design resolution unless
// the environment names another (the scaled layout run sets QT_FONT_DPI=96).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/startup.h"
#include "calc/fpu_environment.h"
#include "private_runtime_folder.h"
#include "recording_boxes.h"

namespace brokval::test {
RecordingBoxes& EventLoopBoxes() {
    static RecordingBoxes boxes;
    return boxes;
}
}  // namespace brokval::test

int main(int argc, char** argv) {
    brokval::UseExtendedPrecisionArithmetic();
    const brokval::test::PrivateRuntimeFolder runtime;  // outlives the application
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "120");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    ::testing::InitGoogleTest(&argc, argv);
    brokval::BrokvalApplication application(argc, argv, brokval::test::EventLoopBoxes());
    return RUN_ALL_TESTS();
}
