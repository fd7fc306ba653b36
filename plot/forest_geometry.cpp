#include "plot/forest_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plot/plot_numbers.h"

namespace brokval::plot {

namespace {

struct Columns {
    double label = 0;         // left edge of the labels
    double group1Right = 0;   // right edge of the x1/n1 column
    double group2Right = 0;
    double weightRight = 0;   // right edge of the weights, where there are weights
    double estimate = 0;      // left edge of the numbers
    double width = 0;         // of the page
};

// "45.2%"; nothing without a weight.
std::string WeightText(const ForestRow& row) {
    if (std::isnan(row.weight)) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", row.weight);
    return text;
}

std::vector<const ForestRow*> AllRows(const ForestPlotData& data) {
    std::vector<const ForestRow*> rows;
    for (const ForestRow& row : data.rows) rows.push_back(&row);
    if (data.pooled) rows.push_back(&*data.pooled);
    return rows;
}

double Widest(const std::vector<std::pair<std::string, bool>>& texts, const TextWidth& width) {
    double widest = 0;
    for (const auto& [text, bold] : texts) widest = std::max(widest, width(text, bold));
    return widest;
}

Columns LayOutColumns(const ForestPlotData& data, const TextWidth& width, const ForestLayout& layout) {
    std::vector<std::pair<std::string, bool>> labels{{data.labelHeader, true}}, group1{{data.group1Header, true}},
        group2{{data.group2Header, true}}, estimates{{data.estimateHeader, true}}, weights{{data.weightHeader, true}};
    for (const ForestRow* row : AllRows(data)) {
        const bool bold = data.pooled && row == &*data.pooled;
        labels.push_back({row->label, bold});
        group1.push_back({row->group1, bold});
        group2.push_back({row->group2, bold});
        estimates.push_back({EstimateText(row->estimate, row->interval), bold});
        weights.push_back({WeightText(*row), bold});
    }
    Columns c;
    c.label = layout.margin;
    c.group1Right = c.label + Widest(labels, width) + layout.columnGap + Widest(group1, width);
    c.group2Right = c.group1Right + layout.columnGap + Widest(group2, width);
    const double plotRight = c.group2Right + layout.columnGap + layout.plotWidth;
    c.weightRight = plotRight;
    if (!data.weightHeader.empty()) c.weightRight += layout.columnGap + Widest(weights, width);
    c.estimate = c.weightRight + layout.columnGap;
    c.width = c.estimate + Widest(estimates, width) + layout.margin;
    return c;
}

double SquareSide(const ForestRow& row, double heaviest, const ForestLayout& layout) {
    if (std::isnan(row.weight) || !(heaviest > 0)) return layout.squareSide;
    // area in proportion to the weight
    return std::max(layout.smallestSquare, layout.largestSquare * std::sqrt(row.weight / heaviest));
}

// Where an interval's bounds go on the axis: at its ends where they run
// beyond, each end then marked with an arrow. A bound exactly at an end is on
// the axis and gets none.
struct OnAxis {
    double left = 0;
    double right = 0;
    bool beyondLeft = false;
    bool beyondRight = false;
};
OnAxis PlaceOnAxis(const Axis& axis, const stats::Bounds& b) {
    OnAxis on;
    on.beyondLeft = b.lo < axis.lo;
    on.beyondRight = b.hi > axis.hi;
    on.left = on.beyondLeft ? axis.left : axis.Position(std::min(b.lo, axis.hi));
    on.right = on.beyondRight ? axis.right : axis.Position(std::max(b.hi, axis.lo));
    return on;
}

void AddArrows(const OnAxis& on, double y, const ForestLayout& layout, ForestGeometry& g) {
    const double halfWidth = layout.arrowLength / 2;
    if (on.beyondLeft) g.arrows.push_back({g.axis.left, y, false, layout.arrowLength, halfWidth});
    if (on.beyondRight) g.arrows.push_back({g.axis.right, y, true, layout.arrowLength, halfWidth});
}

// The interval as a line within the axis, with an arrow where it runs beyond.
void AddInterval(const ForestRow& row, double y, const ForestLayout& layout, ForestGeometry& g) {
    const stats::Bounds& b = row.interval;
    if (std::isnan(b.lo) || std::isnan(b.hi)) return;
    const OnAxis on = PlaceOnAxis(g.axis, b);
    g.intervalLines.push_back({on.left, y, on.right, y});
    AddArrows(on, y, layout, g);
}

bool Drawable(const Axis& axis, double value) { return std::isfinite(value) && axis.Contains(value); }

void AddTicks(const ForestLayout& layout, const TextWidth& width, double axisY, ForestGeometry& g) {
    const double labelY = axisY + layout.tickLength + layout.fontSize * 0.9;
    struct Extent {
        double left, right;
    };
    std::vector<Extent> placed;
    const auto fits = [&](const Extent& e) {
        return std::none_of(placed.begin(), placed.end(), [&](const Extent& p) {
            return e.left < p.right + layout.fontSize / 3 && p.left < e.right + layout.fontSize / 3;
        });
    };
    for (const double value : g.axis.ticks) {
        const double x = g.axis.Position(value);
        g.ticks.push_back({x, value, {x, axisY, x, axisY + layout.tickLength}, std::nullopt});
    }
    // The no-effect label first, then the others from the left where they fit.
    std::vector<Tick*> order;
    for (Tick& t : g.ticks) order.push_back(&t);
    std::stable_partition(order.begin(), order.end(), [&](const Tick* t) { return t->x == g.noEffectLine.x1; });
    for (Tick* t : order) {
        const std::string text = TickText(t->value);
        const double half = width(text, false) / 2;
        const Extent e{t->x - half, t->x + half};
        if (!fits(e)) continue;
        placed.push_back(e);
        t->label = TextItem{t->x, labelY, text, Anchor::Middle, false};
    }
}

}  // namespace

ForestGeometry LayOutForest(const ForestPlotData& data, const TextWidth& width, const ForestLayout& layout) {
    ForestGeometry g;
    g.rows = data.rows.size() + (data.pooled ? 1 : 0);
    if (g.rows > kMostForestRows) return g;
    const Columns columns = LayOutColumns(data, width, layout);
    const double plotLeft = columns.group2Right + layout.columnGap;
    std::vector<double> values;
    for (const ForestRow* row : AllRows(data))
        for (const double v : {row->estimate, row->interval.lo, row->interval.hi}) values.push_back(v);
    g.axis = MakeAxis(data.scale, values, plotLeft, plotLeft + layout.plotWidth);

    const auto addRowTexts = [&](const ForestRow& row, double y, bool bold) {
        g.texts.push_back({columns.label, y, row.label, Anchor::Start, bold});
        g.texts.push_back({columns.group1Right, y, row.group1, Anchor::End, bold});
        g.texts.push_back({columns.group2Right, y, row.group2, Anchor::End, bold});
        g.texts.push_back({columns.estimate, y, EstimateText(row.estimate, row.interval), Anchor::Start, bold});
        if (!data.weightHeader.empty()) g.texts.push_back({columns.weightRight, y, WeightText(row), Anchor::End, bold});
    };
    const double headerY = layout.margin + layout.rowHeight / 2;
    g.texts.push_back({columns.label, headerY, data.labelHeader, Anchor::Start, true});
    g.texts.push_back({columns.group1Right, headerY, data.group1Header, Anchor::End, true});
    g.texts.push_back({columns.group2Right, headerY, data.group2Header, Anchor::End, true});
    g.texts.push_back({columns.estimate, headerY, data.estimateHeader, Anchor::Start, true});
    if (!data.weightHeader.empty())
        g.texts.push_back({columns.weightRight, headerY, data.weightHeader, Anchor::End, true});

    double heaviest = 0;
    for (const ForestRow& row : data.rows)
        if (row.weight > 0) heaviest = std::max(heaviest, row.weight);
    const double rowsTop = layout.margin + layout.rowHeight * 1.25;
    double y = rowsTop + layout.rowHeight / 2;
    for (const ForestRow& row : data.rows) {
        addRowTexts(row, y, false);
        AddInterval(row, y, layout, g);
        if (Drawable(g.axis, row.estimate))
            g.squares.push_back({g.axis.Position(row.estimate), y, SquareSide(row, heaviest, layout)});
        y += layout.rowHeight;
    }
    if (data.pooled) {
        y += layout.rowHeight / 2;
        const ForestRow& pooled = *data.pooled;
        addRowTexts(pooled, y, true);
        // The diamond spans the interval as far as the axis goes, with
        // arrows where the interval runs beyond it, as the rows' lines do.
        const stats::Bounds& b = pooled.interval;
        if (Drawable(g.axis, pooled.estimate) && !std::isnan(b.lo) && !std::isnan(b.hi)) {
            const OnAxis on = PlaceOnAxis(g.axis, b);
            g.diamond = Diamond{on.left, g.axis.Position(pooled.estimate), on.right, y, layout.diamondHalfHeight};
            AddArrows(on, y, layout, g);
        }
        y += layout.rowHeight;
    }
    const double axisY = y - layout.rowHeight / 2 + layout.rowHeight * 0.75;
    g.axisLine = {g.axis.left, axisY, g.axis.right, axisY};
    const double noEffectX = g.axis.Position(data.noEffect());
    g.noEffectLine = {noEffectX, rowsTop, noEffectX, axisY};
    AddTicks(layout, width, axisY, g);
    double captionY = axisY + layout.tickLength + layout.fontSize * 2.4;
    if (!data.favoursLeft.empty() || !data.favoursRight.empty()) {
        // On each side of the no-effect line, under the ticks' labels.
        const double gap = layout.fontSize / 2;
        g.texts.push_back({noEffectX - gap, captionY, data.favoursLeft, Anchor::End, false});
        g.texts.push_back({noEffectX + gap, captionY, data.favoursRight, Anchor::Start, false});
        captionY += layout.fontSize * 1.5;
    }
    g.texts.push_back({(g.axis.left + g.axis.right) / 2, captionY, data.axisCaption, Anchor::Middle, false});
    double bottom = captionY;
    for (const std::string& line : data.summaryLines) {
        bottom += layout.rowHeight;
        g.texts.push_back({columns.label, bottom, line, Anchor::Start, false});
    }
    g.width = columns.width;
    for (const std::string& line : data.summaryLines)
        g.width = std::max(g.width, columns.label + width(line, false) + layout.margin);
    g.height = bottom + layout.fontSize + layout.margin;
    return g;
}

}  // namespace brokval::plot
