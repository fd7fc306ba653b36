// The plot module: the drawing functions, for brokval-calc to load. The
// geometry arrives as a plain view and is rebuilt here with this module's
// own C++ library; nothing allocated here is handed back but through the
// caller's message sink.
#include <new>
#include <string>
#include <string_view>

#include "brokval/version.h"
#include "cli/plot_module.h"
#include "plot/forest_drawing.h"

namespace {

using namespace brokval;

plot::TextItem ItemOf(const PlotTextView& view) {
    return {view.x, view.y, std::string(view.text, view.length), static_cast<plot::Anchor>(view.anchor),
            view.bold != 0};
}

plot::ForestGeometry GeometryOf(const PlotGeometryView& view) {
    plot::ForestGeometry geometry;
    geometry.rows = view.rows;
    geometry.width = view.width;
    geometry.height = view.height;
    geometry.axisLine = view.axisLine;
    geometry.noEffectLine = view.noEffectLine;
    for (std::size_t i = 0; i < view.tickCount; ++i) {
        plot::Tick& tick = geometry.ticks.emplace_back();
        tick.mark = view.ticks[i].mark;
        if (view.ticks[i].hasLabel) tick.label = ItemOf(view.ticks[i].label);
    }
    geometry.squares.assign(view.squares, view.squares + view.squareCount);
    geometry.intervalLines.assign(view.intervalLines, view.intervalLines + view.intervalLineCount);
    geometry.arrows.assign(view.arrows, view.arrows + view.arrowCount);
    if (view.diamond) geometry.diamond = *view.diamond;
    for (std::size_t i = 0; i < view.textCount; ++i) geometry.texts.push_back(ItemOf(view.texts[i]));
    return geometry;
}

double TextWidth(const plot::ForestLayout* layout, const char* text, std::size_t length, int bold) {
    return plot::PangoWidthOf(*layout, std::string_view(text, length), bold != 0);
}

int Draw(const PlotGeometryView* view, const char* fileName, int format, const plot::ForestLayout* layout,
         PlotMessageSink sink, void* sinkContext) {
    std::string_view message;
    std::string problem;
    try {
        if (std::optional<std::string> error =
                plot::DrawForest(GeometryOf(*view), fileName, static_cast<plot::FileFormat>(format), *layout)) {
            problem = std::move(*error);
            message = problem;
        }
    } catch (const std::bad_alloc&) {
        message = "cannot draw the plot: out of memory";
    } catch (...) {
        message = "cannot draw the plot";
    }
    if (message.empty()) return 0;
    sink(sinkContext, message.data(), message.size());
    return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const brokval::PlotDrawing* brokval_plot_drawing() {
    static const brokval::PlotDrawing drawing{brokval::kBrokvalVersion, TextWidth, Draw};
    return &drawing;
}
