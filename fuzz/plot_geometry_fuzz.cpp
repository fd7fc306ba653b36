// The forest plot's geometry for any rows the statistics can give (ratios
// in [0, Inf], differences in [-1, 1], NA anywhere, intervals the right way
// round, the pooled estimate inside its interval, labels of any bytes):
// every coordinate finite, the page holding the axis, the marks on the
// axis, the arrows at its ends.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "plot/forest_geometry.h"

namespace {

using namespace brokval;

constexpr std::size_t kMostRows = 40;

// A value of the scale: special values as likely as any other.
double TakeValue(const std::uint8_t*& data, std::size_t& size, plot::Scale scale) {
    const auto raw = fuzz::Take<std::uint64_t>(data, size);
    switch (raw % 8) {
        case 0: return stats::kNotAvailable;
        case 1: return scale == plot::Scale::Log ? 0.0 : -1.0;
        case 2: return scale == plot::Scale::Log ? INFINITY : 1.0;
        case 3: return scale == plot::Scale::Log ? 1.0 : 0.0;
        default: break;
    }
    const double any = std::fabs(std::bit_cast<double>(raw >> 3 | std::uint64_t{1} << 62));
    if (scale == plot::Scale::Log) return std::isnan(any) ? 1.0 : any * std::ldexp(1.0, static_cast<int>(raw % 97) - 48);
    return std::fmod(std::isfinite(any) ? any : 0.5, 2.0) - 1.0;
}

std::string TakeText(const std::uint8_t*& data, std::size_t& size) {
    const std::size_t length = std::min<std::size_t>(fuzz::Take<std::uint8_t>(data, size) % 24, size);
    std::string text(reinterpret_cast<const char*>(data), length);
    data += length;
    size -= length;
    return text;
}

plot::ForestRow TakeRow(const std::uint8_t*& data, std::size_t& size, plot::Scale scale, bool weighted) {
    plot::ForestRow row;
    row.label = TakeText(data, size);
    row.group1 = TakeText(data, size);
    row.group2 = TakeText(data, size);
    row.estimate = TakeValue(data, size, scale);
    double lo = TakeValue(data, size, scale);
    double hi = TakeValue(data, size, scale);
    if (lo > hi) std::swap(lo, hi);
    row.interval = {lo, hi};
    if (weighted) row.weight = std::ldexp(static_cast<double>(fuzz::Take<std::uint16_t>(data, size)), -16);
    return row;
}

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const plot::Segment& s) { return Finite(s.x1) && Finite(s.y1) && Finite(s.x2) && Finite(s.y2); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto flags = fuzz::Take<std::uint8_t>(data, size);
    plot::ForestPlotData forest;
    forest.scale = flags & 1 ? plot::Scale::Linear : plot::Scale::Log;
    const bool pooled = flags & 2;
    const std::size_t rows = fuzz::Take<std::uint8_t>(data, size) % (kMostRows + 1);
    for (std::size_t i = 0; i < rows; ++i) forest.rows.push_back(TakeRow(data, size, forest.scale, pooled));
    if (pooled) {
        // A pooled estimate lies inside its interval (the pooling target
        // checks it).
        plot::ForestRow row = TakeRow(data, size, forest.scale, false);
        if (!std::isnan(row.estimate)) row.estimate = std::clamp(row.estimate, row.interval.lo, row.interval.hi);
        forest.pooled = row;
    }

    const auto width = [](std::string_view text, bool bold) { return text.size() * (bold ? 5.5 : 5.0); };
    const plot::ForestGeometry g = plot::LayOutForest(forest, width);
    const plot::Axis& axis = g.axis;
    FUZZ_CHECK(Finite(g.width) && Finite(g.height) && g.width > 0 && g.height > 0);
    FUZZ_CHECK(Finite(axis.lo) && Finite(axis.hi) && axis.lo < axis.hi);
    FUZZ_CHECK(Finite(g.axisLine) && Finite(g.noEffectLine));
    FUZZ_CHECK(g.axisLine.x2 <= g.width && g.axisLine.y1 <= g.height);
    const auto onAxis = [&](double x) { return Finite(x) && x >= axis.left - 1e-9 && x <= axis.right + 1e-9; };
    for (const plot::Tick& t : g.ticks) FUZZ_CHECK(onAxis(t.x) && Finite(t.mark));
    for (const plot::Segment& line : g.intervalLines)
        FUZZ_CHECK(Finite(line) && onAxis(line.x1) && onAxis(line.x2) && line.x1 <= line.x2);
    for (const plot::Square& s : g.squares) FUZZ_CHECK(onAxis(s.centreX) && Finite(s.centreY) && s.side > 0);
    for (const plot::Arrow& a : g.arrows) FUZZ_CHECK(a.tipX == (a.pointsRight ? axis.right : axis.left) && Finite(a.y));
    if (g.diamond) {
        const plot::Diamond& d = *g.diamond;
        FUZZ_CHECK(onAxis(d.left) && onAxis(d.centre) && onAxis(d.right));
        FUZZ_CHECK(d.left <= d.centre && d.centre <= d.right && Finite(d.centreY));
    }
    for (const plot::TextItem& text : g.texts) FUZZ_CHECK(Finite(text.x) && Finite(text.y));
    return 0;
}
