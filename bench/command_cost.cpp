// A press of the calculate button and of "Forklaring" in the real window, up
// to the window being painted again, on Qt's offscreen platform at 120 pixels
// per inch: with no screen reader, and with one listening, when each command
// also names and shows the spoken notice. The two should not differ
// noticeably, and without a reader nothing of the notice is made.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Umain/Umain.h"
#include "Umain/accessible_roles.h"
#include "Umain/modal_boxes.h"
#include "calc/fpu_environment.h"

namespace {

using namespace brokval;

// Argument 0: no screen reader; 1: one listening.
void PressCommand(benchmark::State& state, void (TBrokval::*command)()) {
    MessageBoxes boxes;
    TBrokval window(boxes);
    const bool listening = state.range(0) != 0;
    window.ScreenReaderListening = [listening] { return listening; };
    window.show();
    window.Edit1->setText(QStringLiteral("40"));
    window.Edit3->setText(QStringLiteral("60"));
    window.Edit2->setText(QStringLiteral("30"));
    window.Edit6->setText(QStringLiteral("100"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        (window.*command)();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.RichEdit1->clear();  // the log's length stays that of one press
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(listening ? "screen reader listening" : "no screen reader");
}

void Calculate(benchmark::State& state) { PressCommand(state, &TBrokval::Button1Click); }
BENCHMARK(Calculate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void AppendExplanation(benchmark::State& state) { PressCommand(state, &TBrokval::Button6Click); }
BENCHMARK(AppendExplanation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    UseExtendedPrecisionArithmetic();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "120");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    InstallAccessibleRoles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
