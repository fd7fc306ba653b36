#pragma once

// The forest plot's drawing lives in a module of its own, loaded only when
// a plot is drawn: cairo, Pango, fontconfig and GLib are some thirty
// libraries that every other run would load for nothing at its start.

#include <optional>
#include <string>
#include <variant>

#include "plot/file_format.h"
#include "plot/forest_geometry.h"

namespace brokval {

// What the plot module offers.
struct PlotDrawing {
    const char* version;  // the program's version the module was built with
    plot::TextWidth (*textWidth)(const plot::ForestLayout& layout);
    std::optional<std::string> (*draw)(const plot::ForestGeometry& geometry, const std::string& fileName,
                                       plot::FileFormat format, const plot::ForestLayout& layout);
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kPlotModuleEntry = "brokval_plot_drawing";
using PlotModuleEntry = const PlotDrawing* (*)();

// The module's file name; it is installed in the program's library folder
// and built beside the program.
inline constexpr const char* kPlotModuleFile = "brokval-calc-plot.so";

// The drawing, from the module found beside the running program (its
// install folder first); a message saying why when it cannot be loaded.
std::variant<const PlotDrawing*, std::string> LoadPlotDrawing();

}  // namespace brokval
