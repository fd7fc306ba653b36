#pragma once

// The forest plot's drawing lives in a module of its own, loaded only when
// a plot is drawn: cairo, Pango, fontconfig and GLib are some thirty
// libraries that every other run would load for nothing at its start.
//
// The program carries its own copy of the C++ library (linked statically,
// so that a run need not load and relocate the shared one) and the module
// uses the shared one: two copies live in one process once a plot is drawn.
// So nothing owned by either copy crosses between them – no string, vector,
// std::function or exception: the module's interface is plain C data (a
// view of the geometry, text as pointer and length) and the module's
// messages come back through a callback that copies them.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "plot/file_format.h"
#include "plot/forest_geometry.h"

namespace brokval {

extern "C" {

// A text of the geometry; `text` holds `length` bytes, not terminated.
struct PlotTextView {
    double x;
    double y;
    const char* text;
    std::size_t length;
    int anchor;  // plot::Anchor
    int bold;
};

struct PlotTickView {
    plot::Segment mark;
    int hasLabel;
    PlotTextView label;
};

// plot::ForestGeometry as far as the drawing reads it; the segments,
// squares, arrows and the diamond are plain doubles and are shared as they
// are.
struct PlotGeometryView {
    std::size_t rows;
    double width;
    double height;
    plot::Segment axisLine;
    plot::Segment noEffectLine;
    const PlotTickView* ticks;
    std::size_t tickCount;
    const plot::Square* squares;
    std::size_t squareCount;
    const plot::Segment* intervalLines;
    std::size_t intervalLineCount;
    const plot::Arrow* arrows;
    std::size_t arrowCount;
    const plot::Diamond* diamond;  // null: none
    const PlotTextView* texts;
    std::size_t textCount;
};

// Takes a copy of a message of `length` bytes.
using PlotMessageSink = void (*)(void* context, const char* text, std::size_t length);

// What the plot module offers. Neither function throws.
struct PlotDrawing {
    const char* version;  // the program's version the module was built with
    // The width in points of `length` bytes of UTF-8 at the layout's font size.
    double (*textWidth)(const plot::ForestLayout* layout, const char* text, std::size_t length, int bold);
    // Draws into the file named by `fileName` (terminated); 0 when it is
    // written, else 1 with the reason handed to `sink`.
    int (*draw)(const PlotGeometryView* geometry, const char* fileName, int format, const plot::ForestLayout* layout,
                PlotMessageSink sink, void* sinkContext);
};

}  // extern "C"

// The module's one entry point, looked up by this name.
inline constexpr const char* kPlotModuleEntry = "brokval_plot_drawing";
using PlotModuleEntry = const PlotDrawing* (*)();

// The module's file name; it is installed in the program's library folder
// and built beside the program.
inline constexpr const char* kPlotModuleFile = "brokval-calc-plot.so";

// The drawing, from the module found beside the running program (its
// install folder first); a message saying why when it cannot be loaded.
std::variant<const PlotDrawing*, std::string> LoadPlotDrawing();

// The module's functions in the program's own terms.
plot::TextWidth ModuleTextWidth(const PlotDrawing& drawing, const plot::ForestLayout& layout);
std::optional<std::string> DrawWithModule(const PlotDrawing& drawing, const plot::ForestGeometry& geometry,
                                          const std::string& fileName, plot::FileFormat format,
                                          const plot::ForestLayout& layout);

}  // namespace brokval
