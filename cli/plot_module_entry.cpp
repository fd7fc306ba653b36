// The plot module: the drawing functions, for brokval-calc to load.
#include "brokval/version.h"
#include "cli/plot_module.h"
#include "plot/forest_drawing.h"

extern "C" __attribute__((visibility("default"))) const brokval::PlotDrawing* brokval_plot_drawing() {
    static const brokval::PlotDrawing drawing{brokval::kBrokvalVersion, brokval::plot::PangoTextWidth,
                                              brokval::plot::DrawForest};
    return &drawing;
}
