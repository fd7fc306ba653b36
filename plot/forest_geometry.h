#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/axis.h"
#include "plot/forest_data.h"

namespace brokval::plot {

// Page coordinates in points (1/72 inch), y downwards from the top left.
struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class Anchor { Start, Middle, End };

// A text whose middle height is at y, anchored at x.
struct TextItem {
    double x = 0;
    double y = 0;
    std::string text;
    Anchor anchor = Anchor::Start;
    bool bold = false;
};

struct Square {
    double centreX = 0, centreY = 0, side = 0;
};

// An interval bound beyond the axis (0 or Inf on a ratio axis): an arrow
// head with its tip at the axis's end.
struct Arrow {
    double tipX = 0, y = 0;
    bool pointsRight = false;
    double length = 0, halfWidth = 0;
};

struct Diamond {
    double left = 0, centre = 0, right = 0, centreY = 0, halfHeight = 0;
};

struct Tick {
    double x = 0;
    double value = 0;
    Segment mark;
    std::optional<TextItem> label;  // none where it would run into its neighbour
};

struct ForestGeometry {
    std::size_t rows = 0;  // the tables and the pooled row
    double width = 0;
    double height = 0;
    Axis axis;
    Segment axisLine;
    Segment noEffectLine;
    std::vector<Tick> ticks;
    std::vector<Square> squares;
    std::vector<Segment> intervalLines;
    std::vector<Arrow> arrows;
    std::optional<Diamond> diamond;
    std::vector<TextItem> texts;
};

struct ForestLayout {
    double fontSize = 9;
    double margin = 12;
    double rowHeight = 16;
    double columnGap = 14;
    double plotWidth = 220;
    double squareSide = 6;       // every square when not pooling
    double largestSquare = 12;   // the heaviest stratum's when pooling
    double smallestSquare = 3;
    double diamondHalfHeight = 5;
    double tickLength = 4;
    double arrowLength = 6;
};

// The width of a text in points at the layout's font size.
using TextWidth = std::function<double(std::string_view text, bool bold)>;

// The most rows a plot shows: a page of about 48,000 points (17 m) that a
// reader can still scroll through and a drawing that stays within seconds
// and tens of megabytes.
inline constexpr std::size_t kMostForestRows = 3000;

// Where everything goes; the drawing only follows it. Rows top to bottom
// under a header row, the pooled row last, the axis under them; columns
// label, group 1, group 2, the plot, the numbers. More than kMostForestRows
// rows are not laid out (only `rows` is set): such a plot is not drawn.
ForestGeometry LayOutForest(const ForestPlotData& data, const TextWidth& width, const ForestLayout& layout = {});

}  // namespace brokval::plot
