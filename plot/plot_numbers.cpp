#include "plot/plot_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brokval::plot {

namespace {

std::string Printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::string PlotNumber(double value) {
    if (std::isnan(value)) return "NA";
    if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return "0.00";
    if (magnitude >= 1e6) return Printed("%.3g", value);
    if (magnitude >= 999.995) return Printed("%.0f", value);
    if (magnitude >= 0.0995) return Printed("%.2f", value);
    // small values keep three significant digits: 0.0123, 0.000456
    const int decimals = 2 - static_cast<int>(std::floor(std::log10(magnitude)));
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", decimals);
    return Printed(format, value);
}

std::string EstimateText(double estimate, stats::Bounds interval) {
    if (std::isnan(estimate)) return "NA";
    // One number of decimals for the three: two significant digits for the
    // smallest, at least two decimals and at most four.
    double smallest = INFINITY;
    for (const double v : {estimate, interval.lo, interval.hi})
        if (std::isfinite(v) && v != 0) smallest = std::min(smallest, std::fabs(v));
    const int decimals =
        std::isinf(smallest) ? 2 : std::clamp(1 - static_cast<int>(std::floor(std::log10(smallest))), 2, 4);
    const auto text = [decimals](double v) {
        const double magnitude = std::fabs(v);
        if (!std::isfinite(v) || magnitude >= 999.995 || (v != 0 && magnitude < 0.5 * std::pow(10.0, -decimals)))
            return PlotNumber(v);
        char format[16];
        std::snprintf(format, sizeof format, "%%.%df", decimals);
        return Printed(format, v);
    };
    return text(estimate) + " [" + text(interval.lo) + ", " + text(interval.hi) + "]";
}

std::string TickText(double value) {
    // Ticks are round numbers: the fewest decimals that read back within
    // rounding, never an exponent.
    if (value == 0) return "0";
    for (int decimals = 0; decimals < 12; ++decimals) {
        const std::string text = Printed(("%." + std::to_string(decimals) + "f").c_str(), value);
        if (std::fabs(std::strtod(text.c_str(), nullptr) - value) <= 1e-9 * std::fabs(value)) return text;
    }
    return Printed("%.12f", value);
}

}  // namespace brokval::plot
