#include "plot/axis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace brokval::plot {

namespace {

// 1, 2 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough * (1 - 1e-12)) return m * power;
    return 10 * power;
}

// Even ticks from a multiple of the step at or below lo to one at or above hi.
std::vector<double> EvenTicks(double lo, double hi) {
    const double step = NiceStep((hi - lo) / 5);
    const double first = std::floor(lo / step + 1e-9) * step;
    const double last = std::ceil(hi / step - 1e-9) * step;
    std::vector<double> ticks;
    for (double i = 0; first + i * step <= last + step * 1e-9; ++i) {
        const double tick = first + i * step;
        ticks.push_back(std::fabs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

// m 10^e for m in `mantissas`, from the largest at or below lo to the
// smallest at or above hi.
std::vector<double> DecadeTicks(std::span<const double> mantissas, double lo, double hi) {
    std::vector<double> all;
    for (int e = static_cast<int>(std::floor(std::log10(lo))) - 1; e <= static_cast<int>(std::ceil(std::log10(hi)));
         ++e)
        for (const double m : mantissas) all.push_back(m * std::pow(10.0, e));
    std::sort(all.begin(), all.end());
    const double tolerance = 1e-9;
    auto first = std::upper_bound(all.begin(), all.end(), lo * (1 + tolerance));
    if (first != all.begin()) --first;
    auto last = std::lower_bound(all.begin(), all.end(), hi * (1 - tolerance));
    if (last == all.end()) --last;
    return {first, last + 1};
}

// Whether ticks read well for values from lo to hi: at least `fewest`, and
// the values fill at least half of the axis they span.
bool ReadsWell(const std::vector<double>& ticks, std::size_t fewest, double lo, double hi) {
    return ticks.size() >= fewest && std::log(hi / lo) >= 0.5 * std::log(ticks.back() / ticks.front());
}

std::vector<double> LogTicks(double lo, double hi) {
    static constexpr std::array<double, 1> kDecades{1};
    static constexpr std::array<double, 3> kOneTwoFive{1, 2, 5};
    static constexpr std::array<double, 9> kEveryDigit{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<double> decades = DecadeTicks(kDecades, lo, hi);
    const std::vector<double> oneTwoFive = DecadeTicks(kOneTwoFive, lo, hi);
    for (const std::size_t fewest : {4, 3}) {
        if (ReadsWell(decades, fewest, lo, hi)) return decades;
        if (ReadsWell(oneTwoFive, fewest, lo, hi)) return oneTwoFive;
    }
    const std::vector<double> everyDigit = DecadeTicks(kEveryDigit, lo, hi);
    if (ReadsWell(everyDigit, 4, lo, hi)) return everyDigit;
    return EvenTicks(lo, hi);
}

}  // namespace

double Axis::Position(double value) const {
    const double fraction = scale == Scale::Log ? std::log(value / lo) / std::log(hi / lo) : (value - lo) / (hi - lo);
    return left + fraction * (right - left);
}

Axis MakeAxis(Scale scale, const std::vector<double>& values, double left, double right) {
    double lo = scale == Scale::Log ? 1.0 : 0.0;  // no effect is always on the axis
    double hi = lo;
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        if (scale == Scale::Log && (v < kSmallestRatioShown || v > kLargestRatioShown)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (hi == lo) {  // nothing but no effect: a span around it
        lo = scale == Scale::Log ? 0.5 : -0.5;
        hi = scale == Scale::Log ? 2.0 : 0.5;
    }
    Axis axis;
    axis.scale = scale;
    axis.left = left;
    axis.right = right;
    axis.ticks = scale == Scale::Log ? LogTicks(lo, hi) : EvenTicks(lo, hi);
    axis.lo = axis.ticks.front();
    axis.hi = axis.ticks.back();
    return axis;
}

}  // namespace brokval::plot
