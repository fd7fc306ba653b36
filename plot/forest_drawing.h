#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plot/file_format.h"
#include "plot/forest_geometry.h"

namespace brokval::plot {

// Text widths as the drawing sets them (Pango, the layout's font size, no
// hinting so that every format gets the same widths).
TextWidth PangoTextWidth(const ForestLayout& layout = {});
double PangoWidthOf(const ForestLayout& layout, std::string_view text, bool bold);

// PNG pixels per point: 144 pixels per inch.
inline constexpr double kPngPixelsPerPoint = 2;

// Draws the geometry into `fileName`; an error message when the file
// cannot be written ("cannot write plot.svg: Permission denied").
std::optional<std::string> DrawForest(const ForestGeometry& geometry, const std::string& fileName, FileFormat format,
                                      const ForestLayout& layout = {});

}  // namespace brokval::plot
